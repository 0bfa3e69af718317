/*
 * Runs one match from set-up to result: it applies the match description, spawns the rival, keeps
 * the score, and freezes, places and releases the footballers around each goal. Awake gathers
 * references that Start then uses to record start positions and build the match. OnGoal stops play
 * and starts ResumeAfterGoal, which resumes it or ends an untimed match; a timed one ends through
 * TimeOver. Both ends meet in ShowResult, where a tie leads to GoldenGoal and back into play as an
 * untimed match. A restart passes the description as saved JSON to the Start of the reloaded
 * scene.
 */
#include "game/match/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/KeepThisObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/CamerasManager.h"
#include "game/match/DefenseController.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchServices.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/match/PlayerController.h"
#include "game/match/TimerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Scenes.h"
#include "game/names/Tags.h"
#include "game/save/SavedKeys.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

constexpr float kDefaultFadeIn = 0.2f, kDefaultFadeOut = 0.3f;

}  // namespace

// [SECTION] start-up

void GameManager::Awake() {
    if (auto* p = engine::FindWithTag(names::tags::player)) {
        player = p;
        playerController = p->GetComponent<PlayerController>();
    }
    if (auto* b = engine::FindWithTag(names::tags::ball)) ball = b;
    if (auto* d = engine::Find(names::playfield::defensiveArea))
        defenseController = d->GetComponent<DefenseController>();
    cams = gameObject().GetComponent<CamerasManager>();
    timerController = gameObject().GetComponent<TimerController>();
}

// The order matters. The start positions are taken before anything here moves, the match
// description is applied before SpawnRival reads its outfit and stats, and the fixed winner comes
// after the spawn because it works on the new rival's controller.
void GameManager::Start() {
    if (ball) {
        ballBody = ball->GetComponent<engine::Rigidbody>();
        ballController = ball->GetComponent<BallController>();
        initBallPosition = ball->transform().position();
    }
    if (player) {
        playerBody = player->GetComponent<engine::Rigidbody>();
        initPlayerPosition = player->transform().position();
        initPlayerRotation = player->transform().rotation();
    }
    ui = gameObject().GetComponent<InGameUIManager>();
    if (ui && ui->GetGoldenGoalText()) fadeController = ui->GetGoldenGoalText();

    if (Dresser* inventory = Inventory(); inventory && player && playerController)
        inventory->EquipPlayer(*player, playerController->HeadAnchor(), playerController->FaceAnchor(),
                               playerController->FacePaintAnchor(), playerController->BeardAnchor());

    const PlainText matchKey{matchSentString, ""};
    const std::string json = matchKey.Get();
    if (!json.empty()) {
        // Used once, even when it cannot be read.
        matchKey.Set("");
        if (auto settings = MatchSettings::FromJson(json)) {
            ApplyMatch(*settings);
            currentMatchJSON = KeptForRestart(*settings).ToJson();
        }
    }
    // A MatchScriptable in the scene is applied after the saved JSON, so its settings replace
    // those, and the restart copy with them. Its object is destroyed once read.
    if (auto* def = engine::FindObjectOfType<MatchScriptable>()) {
        MatchSettings settings = def->ToSettings();
        // A definition has no difficulty of its own: the one in force stays.
        settings.rivalDifficulty = matchSettings.rivalDifficulty;
        const MatchExtras extras = def->Extras();
        ApplyMatch(settings, &extras);
        currentMatchJSON = KeptForRestart(settings).ToJson();
        engine::Destroy(def->gameObject());
    }
    if (cams) cams->previewStart = matchType() == MatchType::storyMatch;

    SpawnRival();
    if (fixedWinner() == "ai") SetFixedWinner(fixedWinner());
    RefreshScores();
    ShowFlags();
    UpdateControls(playerController && playerController->hasBall);
}

Dresser* GameManager::Inventory() const { return GetService<Dresser>(gameObject()); }

void GameManager::SetTimed(int duration) {
    if (timerController) timerController->SetTimer(duration);
    isTimed = true;
}

void GameManager::TakeOutfitFrom(const engine::GameObject* templateObj) {
    matchSettings.rivalFit =
        templateObj ? templateObj->GetComponent<RivalCustomizationScriptable>() : nullptr;
    matchSettings.rivalStats = templateObj ? templateObj->GetComponent<AIStats>() : nullptr;
}

// The settings are copied first because TakeOutfitFrom writes into the copy and SpawnWatchers
// reads its rivals. An outfit already in the settings wins; otherwise the first entry of rivals
// supplies it, or the single rival when that list is empty.
void GameManager::ApplyMatch(const MatchSettings& settings, const MatchExtras* extras) {
    matchSettings = settings;
    goalsToWin = settings.goalsToWin;
    playerGoals = settings.playerStartGoals;
    rivalGoals = settings.rivalStartGoals;
    if (!settings.rivalFit) {
        const auto& list = settings.rivals;
        TakeOutfitFrom(!list.empty() ? list[0].get() : settings.rival.get());
    }
    SpawnWatchers();
    // An untimed description does not stop a clock that an earlier one started.
    if (settings.isTimed) SetTimed(settings.durationInSeconds);
    // Without extras the earlier flags and fixed winner stay. With them both flags are replaced,
    // even by empty names, but an empty fixedWinner leaves the earlier one.
    if (extras) {
        matchExtras.localFlag = extras->localFlag;
        matchExtras.visitingFlag = extras->visitingFlag;
        if (!extras->fixedWinner.empty()) matchExtras.fixedWinner = extras->fixedWinner;
    }
}

// The outfit, stats and difficulty return to their defaults. With no outfit kept, ApplyMatch picks
// it again after the restart, from the list of rivals or from the single rival.
MatchSettings GameManager::KeptForRestart(const MatchSettings& settings) {
    MatchSettings kept = settings;
    const MatchSettings defaults;
    kept.rivalFit = defaults.rivalFit;
    kept.rivalStats = defaults.rivalStats;
    kept.rivalDifficulty = defaults.rivalDifficulty;
    return kept;
}

void GameManager::SpawnWatchers() {
    // A description applied after another replaces its row of watchers.
    for (auto& w : watchers)
        if (w) engine::Destroy(*w);
    watchers.clear();
    const auto& list = matchSettings.rivals;
    // Entry 0 is the first opponent, so watchers start at entry 1 and watcher j - 1 stands for
    // rival j. An entry without an outfit still gets its watcher, which keeps this numbering in
    // step for CheckRivalChange.
    for (size_t j = 1; j < list.size(); ++j) {
        if (!watcherTemplate) break;
        engine::SpawnParams params;
        params.position = watcherFirstPos + float(j) * distanceBetweenWatchers;
        params.rotation = math::Euler(watchersRotation);
        engine::GameObject& w = gameObject().world().Instantiate(*watcherTemplate, params);
        if (list[j])
            if (auto* fit = list[j]->GetComponent<RivalCustomizationScriptable>())
                if (auto* figure = GetService<OutfitFigure>(w)) figure->DressAs(*fit);
        watchers.emplace_back(&w);
    }
}

// Also replaces a rival already on the field: the new one takes over its position, and
// spawnPosition serves only when there is none. The init values are taken again, so later resets
// that use them go to the place of the latest spawn.
void GameManager::SpawnRival() {
    if (!rivalTemplate) {
        engine::Log::Error("GameManager: no rival template; the match has no rival");
        return;
    }
    Vec3 position = spawnPosition;
    if (rival) {
        position = rival->position();
        engine::Destroy(rival->gameObject());
    }
    engine::SpawnParams params;
    params.position = position;
    params.rotation = math::Euler(spawnRotation);
    engine::GameObject& r = gameObject().world().Instantiate(*rivalTemplate, params);
    rival = &r.transform();
    rivalController = r.GetComponent<AIController>();
    rivalBody = r.GetComponent<engine::Rigidbody>();
    initRivalPosition = r.transform().position();
    initRivalRotation = r.transform().rotation();

    if (RivalCustomizationScriptable* fit = rivalFit())
        if (Dresser* inventory = Inventory()) {
            if (!fit->items.empty())
                inventory->EquipPlayerWith(r, fit->items);
            else
                inventory->EquipPlayerWith(r, fit->faceGear, fit->headGear, fit->chestGear, fit->legsGear,
                                           fit->footGear, fit->skinColor);
        }
    if (rivalController) {
        if (const AIStats* authored = rivalStats()) {
            rivalController->SetStatsFrom(*authored);
        } else {
            AIStats stats;
            stats.difficultyType =
                rivalDifficulty() == RivalDifficulty::none ? RivalDifficulty::random : rivalDifficulty();
            rivalController->SetStatsFrom(stats);
        }
    }
    if (const AIPowerUpController* from = aiPu()) {
        auto* pu = r.GetComponent<AIPowerUpController>();
        if (!pu) pu = &r.AddComponent<AIPowerUpController>();
        pu->SetAIPowerUpController(from->powerUp, from->specialPowerUp, from->permanent, from->everyXSeconds,
                                   from->everySeconds);
    }
}

void GameManager::RefreshScores() {
    for (auto& t : playerScoreTxts)
        if (t) t->text = std::to_string(playerGoals);
    for (auto& t : rivalScoreTxts)
        if (t) t->text = std::to_string(rivalGoals);
    for (auto& t : globalScoreTxts)
        if (t) t->text = std::to_string(playerGoals) + "-" + std::to_string(rivalGoals);
}

void GameManager::ShowFlags() {
    if (!flags) return;
    if (matchType() != MatchType::worldCup) {
        flags->SetActive(false);
        return;
    }
    auto setFlag = [&](std::string_view path, const std::string& sprite) {
        if (auto* t = flags->transform().Find(path))
            if (auto* img = t->gameObject().GetComponent<engine::Image>()) img->sprite.name = sprite;
    };
    setFlag(names::playfield::flagLocalImage, localFlag());
    setFlag(names::playfield::flagVisitingImage, visitingFlag());
    flags->SetActive(true);
}

void GameManager::UpdateControls(bool hasBall) {
    if (offensiveControls) offensiveControls->SetActive(hasBall);
    if (defensiveControls) defensiveControls->SetActive(!hasBall);
}

// [SECTION] goals

void GameManager::Teleport(engine::Transform& t, engine::Rigidbody* body, const Vec3& p,
                           const engine::Quat& q) {
    // Body and transform are both set, so that the two agree at once. The transform is moved even
    // when there is no body.
    if (body) {
        body->SetPosition(p);
        body->SetRotation(q);
    }
    t.SetPositionAndRotation(p, q);
}

void GameManager::PlaceBall(const Vec3& position, bool resetRotation) {
    if (!ball) return;
    engine::Transform& t = ball->transform();
    Teleport(t, ballBody.get(), position, resetRotation ? math::Identity() : t.rotation());
}

void GameManager::FreezeFootballers(bool canMoveValue) {
    if (playerController) playerController->canMove = canMoveValue;
    if (rivalController) rivalController->canMove = canMoveValue;
}

// Play stops before anything is moved: the clock of a timed match and the footballers first, then
// the ball is released from its holder so that it can be placed. The score changes before
// CheckRivalChange reads it.
void GameManager::OnGoal(GoalSide side) {
    isBallInPlay = false;
    if (isTimed && timerController) timerController->isTimerOn = false;
    FreezeFootballers(false);
    if (playerBody) playerBody->SetVelocity(Vec3(0.f));
    if (rivalBody) rivalBody->SetVelocity(Vec3(0.f));
    if (ballController) ballController->ResetAll();

    if (side == GoalSide::left)
        ++rivalGoals;
    else
        ++playerGoals;
    RefreshScores();
    engine::Log::Info("goal (", side == GoalSide::left ? "rival" : "player", ") at ", engine::Time::time(),
                      " s: ", playerGoals, "-", rivalGoals);
    if (auto* s = SoundManager::sharedInstance.get()) s->PlayCheers();

    // After a rival goal the ball goes to the player's spot, after a player goal to one drawn at
    // random from the rival's spots. When the needed spot is unset the ball is not placed.
    if (side == GoalSide::left && ballResetPlayer)
        PlaceBall(ballResetPlayer->position(), false);
    else if (side == GoalSide::right && !ballResetRival.empty()) {
        const auto& spot = ballResetRival[size_t(engine::Random::Range(0, int(ballResetRival.size())))];
        if (spot) PlaceBall(spot->position(), false);
    } else if (side == GoalSide::none)
        PlaceBall(initBallPosition, false);

    if (player) {
        // Both footballers take the player's present height p.y and only x and z from the reset
        // points, so the height of those points does not matter. The yaws of 90 and -90 degrees
        // turn them in opposite directions.
        const Vec3 p = player->transform().position();
        const Vec3 target = playerReset ? playerReset->position() : initPlayerPosition;
        Teleport(player->transform(), playerBody.get(), Vec3(target.x, p.y, target.z),
                 math::Euler(0.f, 90.f, 0.f));
        if (rival) {
            const Vec3 rt = rivalReset ? rivalReset->position() : initRivalPosition;
            Teleport(*rival, rivalBody.get(), Vec3(rt.x, p.y, rt.z), math::Euler(0.f, -90.f, 0.f));
        }
    }
    if (ui) ui->ResetHandlePosition();
    if (playerController) playerController->ResetJoystickInput();

    if (cams) {
        engine::Transform* scorer =
            side == GoalSide::left ? rival.get() : (player ? &player->transform() : nullptr);
        // CheckRivalChange below destroys the old rival only after a right-side goal, when the
        // scorer shown is the player, so this camera is not left on a destroyed rival.
        if (scorer) cams->OpenScorerCam(*scorer);
    }
    if (ui) ui->OpenGoalPanel();
    StartRoutine(ResumeAfterGoal());
    CheckRivalChange(side);

    if (!ballController && ball) ballController = ball->GetComponent<BallController>();
    if (ballController) ballController->OnGoal(side);
}

// A ball in the goal tagged playerGoal counts for the rival, and the other way round. Only the
// score and its texts change; another tag changes neither count.
void GameManager::AddGoal(const std::string& tag) {
    if (tag == names::tags::playerGoal)
        ++rivalGoals;
    else if (tag == names::tags::rivalGoal)
        ++playerGoals;
    RefreshScores();
}

// The wait runs in real seconds, so a changed time scale does not stretch it. goalsToWin is read
// after it and so includes what CheckRivalChange set on the same goal. A timed match skips the
// goal limit and resumes.
engine::Routine GameManager::ResumeAfterGoal() {
    co_await engine::WaitRealSeconds{goalCelebDuration};
    if (cams) cams->OpenMainCam();
    if (ui) ui->OpenMatchPanel();
    if (!isTimed) {
        if (playerGoals >= goalsToWin) {
            EndByGoals("Player");
            co_return;
        }
        if (rivalGoals >= goalsToWin) {
            EndByGoals("AI");
            co_return;
        }
    }
    FreezeFootballers(true);
    isBallInPlay = true;
    if (isTimed && timerController) timerController->isTimerOn = true;
}

// With several rivals the match is won at perRival goals for each of them. For 3 rivals and 2
// goals each that is 6: the player's goal number 2 brings in entry 1, number 4 entry 2, and at 6
// there is no next rival, so no change is made.
void GameManager::CheckRivalChange(GoalSide side) {
    const int n = int(rivals().size());
    const int perRival = goalsPerRival();
    if (n < 2 || playerGoals == 0) return;
    // Without a positive goal count per rival there is no change of rival to wait for.
    if (perRival <= 0) return;
    goalsToWin = perRival * n;
    if (side != GoalSide::right || playerGoals % perRival != 0 || playerGoals == lastChangedAt ||
        curRivalIndex + 1 >= n)
        return;
    TakeOutfitFrom(rivals()[size_t(curRivalIndex + 1)].get());
    SpawnRival();
    ++curRivalIndex;
    lastChangedAt = playerGoals;
    // The rival just brought in leaves the row: at curRivalIndex 1, watcher 0 is destroyed, who
    // stood for entry 1. Watchers destroyed earlier test as null and are passed over.
    for (int i = 0; i < curRivalIndex && i < int(watchers.size()); ++i)
        if (watchers[size_t(i)]) engine::Destroy(*watchers[size_t(i)]);
}

// [SECTION] end of the match

void GameManager::EndByGoals(const std::string& who) {
    if (isTimed) return;
    const std::string w = Lower(who);
    ShowResult(w == "player" ? MatchResult::playerWon
                             : (w == "ai" ? MatchResult::rivalWon : MatchResult::tie));
}

void GameManager::TimeOver() {
    if (!isTimed) return;
    ShowResult(playerGoals > rivalGoals   ? MatchResult::playerWon
               : playerGoals < rivalGoals ? MatchResult::rivalWon
                                          : MatchResult::tie);
}

void GameManager::ShowResult(MatchResult result) {
    isBallInPlay = false;
    if (auto* s = SoundManager::sharedInstance.get()) s->PlayEndWhistle();
    // Detaching (not only forgetting the holder) leaves the ball solid and dynamic again.
    if (ballController) ballController->ResetAll();
    PlaceBall(initBallPosition, true);
    if (ballController) ballController->ResetAll();
    // FreezeFootballers does not touch stayStill, so a ResumeAfterGoal still waiting cannot set
    // the footballers running after the end. GoldenGoal clears it when play goes on.
    if (playerController) playerController->stayStill = true;
    if (rivalController) rivalController->stayStill = true;
    if (player) Teleport(player->transform(), playerBody.get(), initPlayerPosition, initPlayerRotation);
    if (rival) Teleport(*rival, rivalBody.get(), initRivalPosition, initRivalRotation);
    if (result == MatchResult::tie) {
        StartRoutine(GoldenGoal());
        return;
    }
    if (ui) ui->SetPostMatch(result, matchType());
    if (cams) cams->SetPostMatch();
}

// The footballers are held through canMove while the caption fades in and out, and released after
// the last wait. The delays are read before the first wait, so they stay usable if the caption is
// gone afterwards.
engine::Routine GameManager::GoldenGoal() {
    engine::Time::SetTimeScale(1.f);
    goldenMatch = true;
    FreezeFootballers(false);
    if (ballController) ballController->ResetAll();
    PlaceBall(initBallPosition, false);
    if (ui) ui->SetGoldenGoalText(true);
    Fader* fader = fadeController ? GetService<Fader>(*fadeController) : nullptr;
    const float fadeIn = fader ? fader->GetFadeInDelay() : kDefaultFadeIn;
    const float fadeOut = fader ? fader->GetFadeOutDelay() : kDefaultFadeOut;
    if (fader) fader->Fade(1.f);
    co_await engine::WaitRealSeconds{fadeIn + goldenGoalWait};
    // The caption may have been destroyed while waiting.
    fader = fadeController ? GetService<Fader>(*fadeController) : nullptr;
    if (fader) fader->Fade(0.f);
    co_await engine::WaitRealSeconds{fadeOut};
    FreezeFootballers(true);
    if (playerController) playerController->stayStill = false;
    if (rivalController) rivalController->stayStill = false;
    if (ui) ui->SetGoldenBadge(true);
    isBallInPlay = true;
    isTimed = false;
    // The scores are level after a tie on time, so one more goal decides for either side: at 2-2
    // the limit becomes 3. With isTimed off, EndByGoals can now end the match and TimeOver returns
    // at once.
    goalsToWin = playerGoals + 1;
}

// [SECTION] leaving and restarting

MatchSummary& GameManager::NewSummary() {
    // One outcome record at a time: a second leave replaces the first record.
    if (auto* old = engine::Find(names::carriers::matchSummary)) engine::Destroy(*old);
    engine::GameObject& carrier =
        gameObject().world().CreateGameObject(std::string(names::carriers::matchSummary));
    auto& summary = carrier.AddComponent<MatchSummary>();
    carrier.AddComponent<engine::KeepThisObject>();
    summary.matchType = matchType();
    summary.storyId = storyId();
    return summary;
}

void GameManager::GoBackToMain(bool makeSummary) {
    if (makeSummary) NewSummary().SetFinalScore(playerGoals, rivalGoals);
    gameObject().world().LoadScene(std::string(names::scenes::main));
    if (auto* ads = AdService::Shared()) {
        ads->AddPlayCount();
        ads->CheckPlayCount();
    }
}

void GameManager::AbandonMatch() {
    // The abandoned record is made here and GoBackToMain is told to make none, as a new one would
    // replace it with a plain score.
    NewSummary().SetAbandoned();
    GoBackToMain(false);
}

// Start cleared the saved description, so it is written back before the active scene loads again,
// for the next Start to read. Without a description nothing is reloaded.
void GameManager::RestartMatch() {
    if (currentMatchJSON.empty()) return;
    PlainText{matchSentString, ""}.Set(currentMatchJSON);
    engine::World& world = gameObject().world();
    world.LoadScene(world.ActiveSceneName());
}

void GameManager::RestartWithCoins() {
    AdService* ads = AdService::Shared();
    CoinSpender* coins = GetService<CoinSpender>(gameObject());
    if (!ads || !coins) return;
    if (coins->TryToSpend(coinsToRestart)) {
        RestartMatch();
        return;
    }
    if (!ui) return;
    // The offer and the ad can outlast this object, so the callbacks hold a Ref, which tests false
    // once the manager is gone. A restart after the ad spends no coins here.
    engine::Ref<GameManager> self(this);
    ui->OpenCantAfford([self] {
        if (AdService* a = AdService::Shared())
            a->ShowAdAndThen([self] {
                if (self) self->RestartMatch();
            });
    });
}

// [SECTION] switches

void GameManager::WinMatch() {
    if (!isTimed) return;
    // Doubling and adding one beats any rival score from 0 up: 0 gives 1 and 3 gives 7.
    playerGoals = rivalGoals * 2 + 1;
    RefreshScores();
    if (timerController) timerController->currentTime = float(timerController->maxTime);
}

void GameManager::LoseMatch() {
    if (!isTimed) return;
    rivalGoals = playerGoals * 2 + 1;
    RefreshScores();
    if (timerController) timerController->currentTime = float(timerController->maxTime);
}

void GameManager::ToggleDefenseMode() {
    if (rivalController) rivalController->SetDistantDefense(!rivalController->GetDistantDefense());
}

// Acts on "ai" in any letter case and ignores other names. The player's speed becomes three
// quarters of the rival's, so 6.5 gives 4.875. The rival's speed is read before SetDifficulty, so
// a change made there does not count here.
void GameManager::SetFixedWinner(const std::string& winner) {
    if (Lower(winner) != "ai") return;
    if (playerController) {
        playerController->activeInaccuracy = true;
        if (rivalController) playerController->SetSpeed(0.75f * rivalController->GetMoveSpeed());
    }
    if (rivalController) rivalController->SetDifficulty(RivalDifficulty::goat);
}

}  // namespace game
