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
            ApplySettings(*settings);
            KeepSettingsForRestart(*settings);
        }
    }
    if (auto* def = engine::FindObjectOfType<MatchScriptable>()) {
        ApplyDefinition(*def);
        KeepDefinitionForRestart(*def);
        engine::Destroy(def->gameObject());
    }
    if (cams) cams->previewStart = matchType == MatchType::storyMatch;

    SpawnRival();
    if (Lower(fixedWinner) == "ai") SetFixedWinner(fixedWinner);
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
    rivalFit = templateObj ? templateObj->GetComponent<RivalCustomizationScriptable>() : nullptr;
    rivalStats = templateObj ? templateObj->GetComponent<AIStats>() : nullptr;
}

void GameManager::ApplySettings(const MatchSettings& s) {
    matchType = s.matchType;
    storyId = s.storyID;
    goalsToWin = s.goalsToWin;
    playerGoals = s.playerStartGoals;
    rivalGoals = s.rivalStartGoals;
    rivalDifficulty = s.rivalDifficulty;
    const engine::GameObject* templateObj = !s.rivals.empty() ? s.rivals[0].get() : s.rival.get();
    if (s.rivalFit) {
        rivalFit = s.rivalFit;
        rivalStats = s.rivalStats;
    } else {
        TakeOutfitFrom(templateObj);
    }
    if (s.rivals.size() > 1) SetupSeveralRivals(s.rivals, s.goalsPerRival);
    if (s.isTimed) SetTimed(s.durationInSeconds);
    aiPu = s.aiPowerUpController;
}

void GameManager::KeepSettingsForRestart(const MatchSettings& s) {
    MatchSettings copy;
    copy.durationInSeconds = s.durationInSeconds;
    copy.isTimed = s.isTimed;
    copy.matchType = s.matchType;
    copy.goalsToWin = s.goalsToWin;
    copy.playerStartGoals = s.playerStartGoals;
    copy.rivalStartGoals = s.rivalStartGoals;
    copy.rival = s.rival;
    copy.rivals = s.rivals;
    copy.goalsPerRival = s.goalsPerRival;
    copy.storyID = s.storyID;
    copy.aiPowerUpController = s.aiPowerUpController;
    currentMatchJSON = copy.ToJson();
}

void GameManager::ApplyDefinition(MatchScriptable& def) {
    matchType = def.matchType;
    storyId = def.storyId;
    goalsToWin = std::clamp(def.goalsToWin, 1, MatchSettingsLimits::maxGoals);
    playerGoals = std::max(0, def.playerStartGoals);
    rivalGoals = std::max(0, def.aiStartGoals);
    const engine::GameObject* templateObj = !def.rivals.empty() ? def.rivals[0].get() : def.rival.get();
    if (templateObj) TakeOutfitFrom(templateObj);
    if (def.rivals.size() > 1) SetupSeveralRivals(def.rivals, def.goalsPerRival);
    localFlag = def.localFlag;
    visitingFlag = def.visitingFlag;
    if (!def.fixedWinner.empty()) fixedWinner = Lower(def.fixedWinner);
    if (def.timedMatch) SetTimed(std::clamp(def.secondsLeft, 1, MatchSettingsLimits::maxDuration));
    aiPu = def.aiPowerUpController;
}

void GameManager::KeepDefinitionForRestart(const MatchScriptable& def) {
    MatchSettings copy;
    copy.durationInSeconds = def.secondsLeft;
    copy.isTimed = def.timedMatch;
    copy.matchType = def.matchType;
    copy.goalsToWin = def.goalsToWin;
    copy.playerStartGoals = def.playerStartGoals;
    copy.rivalStartGoals = def.aiStartGoals;
    copy.rival = def.rival;
    copy.rivals = def.rivals;
    copy.goalsPerRival = def.goalsPerRival;
    copy.storyID = def.storyId;
    copy.aiPowerUpController = def.aiPowerUpController;
    currentMatchJSON = copy.ToJson();
}

void GameManager::SetupSeveralRivals(const std::vector<engine::Ref<engine::GameObject>>& list, int perRival) {
    // A definition applied after a JSON description replaces its row of watchers.
    for (auto& w : watchers)
        if (w) engine::Destroy(*w);
    watchers.clear();
    rivals = list;
    goalsPerRival = perRival;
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

    if (rivalFit)
        if (Dresser* inventory = Inventory()) {
            if (!rivalFit->items.empty())
                inventory->EquipPlayerWith(r, rivalFit->items);
            else
                inventory->EquipPlayerWith(r, rivalFit->faceGear, rivalFit->headGear, rivalFit->chestGear,
                                           rivalFit->legsGear, rivalFit->footGear, rivalFit->skinColor);
        }
    if (rivalController) {
        if (rivalStats) {
            rivalController->SetStatsFrom(*rivalStats);
        } else {
            AIStats stats;
            stats.difficultyType =
                rivalDifficulty == RivalDifficulty::none ? RivalDifficulty::random : rivalDifficulty;
            rivalController->SetStatsFrom(stats);
        }
    }
    if (aiPu) {
        auto* pu = r.GetComponent<AIPowerUpController>();
        if (!pu) pu = &r.AddComponent<AIPowerUpController>();
        pu->SetAIPowerUpController(aiPu->powerUp, aiPu->specialPowerUp, aiPu->permanent, aiPu->everyXSeconds,
                                   aiPu->everySeconds);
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
    if (matchType != MatchType::worldCup) {
        flags->SetActive(false);
        return;
    }
    auto setFlag = [&](std::string_view path, const std::string& sprite) {
        if (auto* t = flags->transform().Find(path))
            if (auto* img = t->gameObject().GetComponent<engine::Image>()) img->sprite.name = sprite;
    };
    setFlag(names::playfield::flagLocalImage, localFlag);
    setFlag(names::playfield::flagVisitingImage, visitingFlag);
    flags->SetActive(true);
}

void GameManager::UpdateControls(bool hasBall) {
    if (offensiveControls) offensiveControls->SetActive(hasBall);
    if (defensiveControls) defensiveControls->SetActive(!hasBall);
}

// [SECTION] goals

void GameManager::Teleport(engine::Transform& t, engine::Rigidbody* body, const Vec3& p,
                           const engine::Quat& q) {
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

void GameManager::OnGoal(GoalSide side) {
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

    if (side == GoalSide::left && ballResetPlayer)
        PlaceBall(ballResetPlayer->position(), false);
    else if (side == GoalSide::right && !ballResetRival.empty()) {
        const auto& spot = ballResetRival[size_t(engine::Random::Range(0, int(ballResetRival.size())))];
        if (spot) PlaceBall(spot->position(), false);
    } else if (side == GoalSide::none)
        PlaceBall(initBallPosition, false);

    if (player) {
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
        if (scorer) cams->OpenScorerCam(*scorer);
    }
    if (ui) ui->OpenGoalPanel();
    StartRoutine(ResumeAfterGoal());
    CheckRivalChange(side);

    if (!ballController && ball) ballController = ball->GetComponent<BallController>();
    if (ballController) ballController->OnGoal(side);
}

void GameManager::AddGoal(const std::string& tag) {
    if (tag == names::tags::playerGoal)
        ++rivalGoals;
    else if (tag == names::tags::rivalGoal)
        ++playerGoals;
    RefreshScores();
}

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
    if (isTimed && timerController) timerController->isTimerOn = true;
}

void GameManager::CheckRivalChange(GoalSide side) {
    const int n = int(rivals.size());
    if (n < 2 || playerGoals == 0) return;
    // Without a positive goal count per rival there is no change of rival to wait for.
    if (goalsPerRival <= 0) return;
    goalsToWin = goalsPerRival * n;
    if (side != GoalSide::right || playerGoals % goalsPerRival != 0 || playerGoals == lastChangedAt ||
        curRivalIndex + 1 >= n)
        return;
    TakeOutfitFrom(rivals[size_t(curRivalIndex + 1)].get());
    SpawnRival();
    ++curRivalIndex;
    lastChangedAt = playerGoals;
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
    if (auto* s = SoundManager::sharedInstance.get()) s->PlayEndWhistle();
    // Detaching (not only forgetting the holder) leaves the ball solid and dynamic again.
    if (ballController) ballController->ResetAll();
    PlaceBall(initBallPosition, true);
    if (ballController) ballController->ResetAll();
    if (playerController) playerController->stayStill = true;
    if (rivalController) rivalController->stayStill = true;
    if (player) Teleport(player->transform(), playerBody.get(), initPlayerPosition, initPlayerRotation);
    if (rival) Teleport(*rival, rivalBody.get(), initRivalPosition, initRivalRotation);
    if (result == MatchResult::tie) {
        StartRoutine(GoldenGoal());
        return;
    }
    if (ui) ui->SetPostMatch(result, matchType);
    if (cams) cams->SetPostMatch();
}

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
    isTimed = false;
    goalsToWin = playerGoals + 1;
}

// [SECTION] leaving and restarting

void GameManager::WriteSummary() {
    // One outcome record at a time: a second leave replaces the first record.
    if (auto* old = engine::Find(names::carriers::matchSummary)) engine::Destroy(*old);
    engine::GameObject& carrier =
        gameObject().world().CreateGameObject(std::string(names::carriers::matchSummary));
    auto& summary = carrier.AddComponent<MatchSummary>();
    carrier.AddComponent<engine::KeepThisObject>();
    summary.matchType = matchType;
    summary.storyId = storyId;
    summary.SetFinalScore(playerGoals, rivalGoals);
}

void GameManager::GoBackToMain(bool makeSummary) {
    if (makeSummary) WriteSummary();
    gameObject().world().LoadScene(std::string(names::scenes::main));
    if (auto* ads = AdService::Shared()) {
        ads->AddPlayCount();
        ads->CheckPlayCount();
    }
}

void GameManager::AbandonMatch() {
    if (auto* old = engine::Find(names::carriers::matchSummary)) engine::Destroy(*old);
    engine::GameObject& carrier =
        gameObject().world().CreateGameObject(std::string(names::carriers::matchSummary));
    auto& summary = carrier.AddComponent<MatchSummary>();
    carrier.AddComponent<engine::KeepThisObject>();
    summary.matchType = matchType;
    summary.storyId = storyId;
    summary.SetAbandoned();
    GoBackToMain(false);
}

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

void GameManager::SetFixedWinner(const std::string& winner) {
    if (Lower(winner) != "ai") return;
    if (playerController) {
        playerController->activeInaccuracy = true;
        if (rivalController) playerController->SetSpeed(0.75f * rivalController->GetMoveSpeed());
    }
    if (rivalController) rivalController->SetDifficulty(RivalDifficulty::goat);
}

}  // namespace game
