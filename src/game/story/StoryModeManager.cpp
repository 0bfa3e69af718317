/*
 * Runs the season map: sets up its level buttons, starts matches and trainings, and settles coins,
 * rewards and progress when they end. Progress lives in saved keys; PlayLevel stores the level's
 * id, and OnMatchEnded and OnTrainingEnded read it back to learn which level was played. Both open
 * the result screen first and advance the current level afterwards, because payment is judged
 * against the old progress. OnOpen then scrolls to the last played level and plays an awarding
 * dialog that is still due. The buttons come from allLevels, which GetLevels collects from the
 * children of levelMap and other methods refill when it is empty.
 */
#include "game/story/StoryModeManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CurrencySettings.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/collection/RegularCoinsManager.h"
#include "game/content/LookCatalogue.h"
#include "game/content/Sounds.h"
#include "game/match/MatchScriptable.h"
#include "game/match/PowerUpKeys.h"
#include "game/match/RivalCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/names/MainNames.h"
#include "game/names/Scenes.h"
#include "game/save/SavedKeys.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"
#include "game/story/DialogManager.h"
#include "game/story/EnergyManager.h"
#include "game/story/FirstTimeManager.h"
#include "game/story/MapFigure.h"
#include "game/story/RewardManager.h"
#include "game/story/StoryModeLevel.h"

namespace game {

namespace seasonNames = names::main::season;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kSeason = 1;
// A rival waiting on a level that is not the current one stands smaller beside its token, clear of
// the number and of the neighbouring levels.
constexpr Vec2 kWaitingRivalPos{112.f, 30.f};
constexpr float kWaitingRivalScale = 0.72f;

// Accepts a null root and returns null for a path that is not found. The helpers below build on
// this, so a screen that lacks a label or icon simply goes without it.
GameObject* Child(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

template <class C>
C* ChildComponent(GameObject* root, std::string_view path) {
    GameObject* o = Child(root, path);
    return o ? o->GetComponent<C>() : nullptr;
}

void SetText(GameObject* root, std::string_view path, std::string text) {
    if (auto* t = ChildComponent<engine::Text>(root, path)) t->text = std::move(text);
}

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void MoveLabel(GameObject& button, Vec2 at) {
    engine::Transform* label = button.transform().Find(seasonNames::levelText);
    if (!label) return;
    label->SetLocalPosition({at.x, at.y, 0.f});
}

}  // namespace

// [SECTION] building the levels

void FillLevel(engine::World& world, StoryModeLevel& level, const SeasonLevel& def, int rawId) {
    level.id = def.id;
    level.rawId = rawId;
    level.type = def.type;
    level.trainingId = def.trainingId;
    level.reward = def.reward;
    level.levelMusic = def.levelMusic;
    // A level without a match ends here with match unset; its training is looked up later, in
    // GetLevels.
    if (!def.match) return;
    const std::string templateName = "SeasonMatch_" + def.id;
    // The template's name contains the level id, so filling the same level again finds the
    // definition made earlier and reuses it instead of adding a second one.
    for (GameObject* t : world.Templates())
        if (t->name == templateName)
            if (auto* m = t->GetComponent<MatchScriptable>()) {
                level.match = m;
                return;
            }
    const std::vector<GameObject*> rivals = EnsureRivalTemplates(world);
    auto rivalByUid = [&](const std::string& uid) -> GameObject* {
        for (GameObject* r : rivals)
            if (auto* fit = r->GetComponent<RivalCustomizationScriptable>(); fit && fit->uid == uid) return r;
        return nullptr;
    };
    GameObject& holder = world.CreateTemplate(templateName);
    auto& m = holder.AddComponent<MatchScriptable>();
    m.matchType = MatchType::storyModeMatch;
    m.goalsToWin = def.match->goalsToWin;
    m.playerStartGoals = def.match->playerStartGoals;
    m.aiStartGoals = def.match->aiStartGoals;
    m.timedMatch = def.match->timedMatch;
    m.secondsLeft = def.match->secondsLeft;
    m.goalsPerRival = def.match->goalsPerRival;
    if (!def.match->rival.empty()) m.rival = rivalByUid(def.match->rival);
    // A uid without a template is skipped, so the list may come out shorter than authored, but its
    // order stays.
    for (const std::string& uid : def.match->rivals)
        if (GameObject* r = rivalByUid(uid)) m.rivals.emplace_back(r);
    // Code that looks at the single rival needs one even when a list was authored. For rivals "a"
    // and "b", rival becomes the template of "a", or that of "b" if "a" was not found.
    if (!m.rival && !m.rivals.empty()) m.rival = m.rivals.front();
    level.match = &m;
}

template <class C>
C* StoryModeManager::Sibling(engine::Ref<C>& slot) {
    if (!slot) slot = gameObject().GetComponent<C>();
    return slot.get();
}

void StoryModeManager::SetUsed(int action) {
    if (FirstTimeManager* hints = Sibling(firstTime)) hints->SetUsed(static_cast<FirstTimeActions>(action));
}

void StoryModeManager::GiveRewards(std::span<const game::Reward> rewards, std::function<void()> andThen) {
    // Without the reward screen the rewards were granted already (Reward); only the follow-up is left.
    if (RewardManager* screen = Sibling(rewardManager))
        screen->GiveRewards(rewards, std::move(andThen));
    else if (andThen)
        andThen();
}

void StoryModeManager::Start() {
    started = true;
    // The levels must be collected before the buttons are updated, since UpdateLevelButtons walks
    // allLevels and does not fill it.
    GetLevels();
    UpdateLevelButtons();
}

// Rebuilds the list in child order, so the first child with a level component is the one
// MoveToCurrentLevel falls back to. Clearing first keeps repeated calls from listing a level
// twice.
void StoryModeManager::GetLevels() {
    allLevels.clear();
    if (!levelMap) return;
    for (engine::Transform* child : levelMap->Children())
        if (auto* level = child->gameObject().GetComponent<StoryModeLevel>()) {
            if (!level->storyMode) level->storyMode = this;
            // A training id alone does not make a level playable: training is set from what
            // findTraining returns. Without that callback the level keeps its "soon" tag, and
            // PlayLevel ignores it.
            if (!level->training && !level->trainingId.empty() && calls.findTraining)
                level->training = calls.findTraining(level->trainingId);
            allLevels.emplace_back(level);
        }
}

// [SECTION] the map

MapFigure* StoryModeManager::AddFigure(engine::Transform& button, Vec2 at, float scale) {
    // Returns the MapFigure on the copy's preview child, not one on the copy itself. The result is
    // also null when that child or its component is absent, though the copy has then already been
    // placed on the button.
    if (!playerForButton) return nullptr;
    GameObject& figure = gameObject().world().Instantiate(
        *playerForButton, {.parent = &button, .name = std::string(seasonNames::levelFigure)});
    figure.SetActive(true);
    figure.transform().SetLocalPosition({at.x, at.y, 0.f});
    figure.transform().SetLocalScale({scale, scale, 1.f});
    engine::Transform* preview = figure.transform().Find(seasonNames::previewPlayer);
    return preview ? preview->gameObject().GetComponent<MapFigure>() : nullptr;
}

// Compares each level's rawId with the current level. With current at 3, buttons 0 to 2 count as
// passed, 3 also gets the player's figure, and 4 onwards keep their token sprite. Figures are
// added and none removed, so the buttons should carry none when this runs.
void StoryModeManager::UpdateLevelButtons() {
    (void)Sibling(inventory);
    const int current = GetCurrentLevel();
    for (const auto& ref : allLevels) {
        StoryModeLevel* level = ref.get();
        if (!level) continue;
        GameObject& button = level->gameObject();
        auto* image = button.GetComponent<engine::Image>();
        SetShown(Child(&button, seasonNames::soonTag), !level->IsPlayable());
        if (level->rawId < current) {
            if (image && blueToken.IsSet()) image->sprite = blueToken;
            if (level->IsTraining()) {
                MoveLabel(button, textBtnUnderPos);
                if (auto* star = ChildComponent<engine::Image>(&button, seasonNames::starIcon)) {
                    const int best = GetHighestStars(level);
                    // Two stars and three or more have their own sprites; any other value, 0
                    // included, shows one star.
                    star->sprite = best == 2 ? twoStarsSprite : best >= 3 ? threeStarsSprite : oneStarSprite;
                    star->gameObject().SetActive(true);
                }
            }
        } else if (level->rawId == current) {
            if (image && blueToken.IsSet()) image->sprite = blueToken;
            MoveLabel(button, textBtnUnderPos);
            if (MapFigure* me = AddFigure(button.transform(), btnRightPos)) {
                if (inventory) me->DressAsPlayer(*inventory);
                dressedCharacters.emplace_back(me);
            }
            // Remembers the outfit the figure was dressed in. CheckDressedCharacters compares
            // against this string to decide whether to dress it again.
            if (inventory) storedOutfit = inventory->GetPlayerFullEquipationAsString();
        }
        // Runs for match levels whether passed, current or still to come, after the branches
        // above, so its label position overrides theirs.
        if (level->IsMatch()) {
            MoveLabel(button, textBtnUnderPos);
            const MatchScriptable& m = *level->match;
            // The first rival of a list is preferred, because that is the one the match opens
            // with; the single rival serves when the list is empty or its first entry is gone.
            const GameObject* rivalTemplate =
                !m.rivals.empty() && m.rivals.front() ? m.rivals.front().get() : m.rival.get();
            const bool isCurrent = level->rawId == current;
            MapFigure* rival = isCurrent
                                   ? AddFigure(button.transform(), btnLeftPos)
                                   : AddFigure(button.transform(), kWaitingRivalPos, kWaitingRivalScale);
            if (rival)
                if (const auto* fit =
                        rivalTemplate ? rivalTemplate->GetComponent<RivalCustomizationScriptable>() : nullptr)
                    rival->DressAs(*fit);
            // On the current match level both figures stand at the button, so the label moves back
            // to its regular place and reads "vs" instead of the number.
            if (isCurrent) {
                MoveLabel(button, textBtnRegPos);
                SetText(&button, seasonNames::levelText, "vs");
            }
        }
    }
}

void StoryModeManager::OnOpen() {
    MoveToCurrentLevel();
    CheckForCompletion(kSeason);
    SetUsed(int(FirstTimeActions::mainPlay));
}

void StoryModeManager::MoveToCurrentLevel() {
    if (allLevels.empty()) GetLevels();
    if (allLevels.empty()) return;
    // The first level is the fallback for a new player, whose stored id is "none", and for a
    // stored id that is no longer on the map.
    StoryModeLevel* target = allLevels.front().get();
    const std::string last = GetLastPlayedLevelID();
    if (last != "none") {
        if (StoryModeLevel* found = GetLevelByID(last))
            target = found;
        else
            engine::Log::Info("The last played level \"", last,
                              "\" is not on the map; showing the first level");
    }
    if (!target) return;
    if (auto* rect = engine::AsRect(target->transform())) SnapTo(*rect);
}

void StoryModeManager::SnapTo(engine::RectTransform& target) {
    if (!scrollRect || !levelMap) return;
    // Positions and the view height are read just below, so pending layout changes must be applied
    // first; otherwise the scroll would be computed from stale values.
    engine::Canvas::ForceUpdateCanvases();
    auto* content = engine::AsRect(*levelMap);
    auto* view = engine::AsRect(scrollRect->transform());
    if (!content || !view) return;
    const engine::Transform& space = scrollRect->transform();
    // Both heights are converted into the scroll view's local space, so their difference does not
    // depend on canvas scale or on where the content is scrolled now. With a view height of 600,
    // yContent 300 and yTarget -200, the content's anchored y becomes 300 + 500 = 800. The x
    // position is kept.
    const float yContent = space.InverseTransformPoint(content->position()).y;
    const float yTarget = space.InverseTransformPoint(target.position()).y;
    const float h = view->rect().height;
    content->SetAnchoredPosition({content->anchoredPosition().x, h * 0.5f + (yContent - yTarget)});
    // Ends a scroll still in motion, which would otherwise carry the content away from the new
    // position.
    scrollRect->StopMovement();
}

void StoryModeManager::PlayLevelButton(StoryModeLevel& level) {
    // Levels past the current one are locked: with current at 3, a press on rawId 3 goes on and
    // one on 4 does nothing.
    if (level.rawId > GetCurrentLevel()) return;
    SetUsed(int(FirstTimeActions::levelBtn));
    GameObject* panel = playConfirmationUI.get();
    // Without a confirmation panel the press starts the level directly.
    if (!panel) {
        PlayLevel(level);
        return;
    }
    panel->SetActive(true);
    const int best = GetHighestStars(&level);
    if (GameObject* holder = Child(panel, seasonNames::starHolder)) {
        int shown = 0;
        for (engine::Transform* slot : holder->transform().Children()) {
            auto* img = slot->gameObject().GetComponent<engine::Image>();
            if (!img) continue;
            // With no stars yet, each slot shows the placeholder. Otherwise the first best slots
            // show a star and the rest are hidden: with best at 2 and three slots, two are shown.
            // Children without an image are not counted.
            if (best <= 0) {
                img->sprite = placeholderStarSprite;
                slot->gameObject().SetActive(true);
            } else {
                const bool isEarned = shown < best;
                if (isEarned) img->sprite = starSprite;
                slot->gameObject().SetActive(isEarned);
                ++shown;
            }
        }
    }
    if (auto* play = ChildComponent<engine::Button>(panel, seasonNames::playBtn)) {
        // The same panel serves every level, so the listener of the level confirmed before must
        // go, or one press would start both.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([self = engine::Ref<StoryModeManager>(this),
                                   lvl = engine::Ref<StoryModeLevel>(&level),
                                   p = engine::Ref<GameObject>(panel)] {
            if (!self || !lvl) return;
            if (p) p->SetActive(false);
            self->PlayLevel(*lvl);
        });
    }
    char number[16];
    // rawId counts from 0 and players see levels from 1, so rawId 0 reads "1".
    std::snprintf(number, sizeof number, "%d", level.rawId + 1);
    SetText(panel, seasonNames::confirmLevelText, number);
}

void StoryModeManager::PlayLevel(StoryModeLevel& level) {
    if (!level.IsPlayable() || level.rawId > GetCurrentLevel()) return;
    engine::World& world = gameObject().world();
    if (world.IsSceneLoadPending()) return;  // a second press before the load
    // The energy check comes before anything is saved or started, so a refused press leaves the
    // last played level as it was. Without an EnergyManager there is no limit.
    if (EnergyManager* e = Sibling(energy); e && !e->CheckEnergy(1)) {
        if (ui.goToEnergyUI) ui.goToEnergyUI();
        return;
    }
    // Must be stored before the level starts: both end handlers find their level by this id, and
    // without it they would settle an earlier level or none.
    savedKeys::storyModeJustPlayed.Set(level.id);
    SoundManager* sound = SoundManager::sharedInstance.get();
    SoundManager::Clip clip = level.levelMusic.empty() ? nullptr : Sounds::Get(level.levelMusic);
    // A level without music, or with a name that gives no clip, falls back to the generic training
    // music. If that is null too, the music is not changed for a training, and a match keeps what
    // GoToMatch starts.
    if (!clip && sound) clip = sound->GetGenericTrainingMusicClip();
    if (level.IsTraining()) {
        if (calls.startTraining) calls.startTraining(level.training->trainingId);
        if (sound && clip) sound->PlayMusic(clip);
        return;
    }
    // The chooser may run this later, so it holds its own reference to the match and checks again
    // that the manager and the match still exist.
    auto play = [self = engine::Ref<StoryModeManager>(this), match = level.match, clip] {
        if (!self || !match) return;
        self->GoToMatch(*match);
        // GoToMatch asks for the match music itself, so the level's clip has to come after it to
        // be the last one requested.
        if (SoundManager* s = SoundManager::sharedInstance.get(); s && clip) s->PlayMusic(clip);
    };
    // The power-up chooser goes here: it lets the player pick, then plays.
    if (calls.chooseAndPlay)
        calls.chooseAndPlay(std::move(play));
    else
        play();
}

// Copies field by field, so a field added to MatchScriptable reaches the match scene only once it
// is listed here as well.
void StoryModeManager::CopyMatch(MatchScriptable& to, const MatchScriptable& from) {
    to.goalsToWin = from.goalsToWin;
    to.playerStartGoals = from.playerStartGoals;
    to.aiStartGoals = from.aiStartGoals;
    to.rival = from.rival;
    to.goalsPerRival = from.goalsPerRival;
    to.rivals = from.rivals;
    to.timedMatch = from.timedMatch;
    to.secondsLeft = from.secondsLeft;
    to.fixedWinner = from.fixedWinner;
    to.matchType = from.matchType;
    to.storyId = from.storyId;
    to.aiPowerUpController = from.aiPowerUpController;
}

void StoryModeManager::GoToMatch(const MatchScriptable& m) {
    engine::World& world = gameObject().world();
    // PlayLevel tested this already, but the power-up chooser can call back later, when another
    // load may have begun.
    if (world.IsSceneLoadPending()) return;
    // The flags of a World Cup definition stay behind: the carrier starts blank and takes what CopyMatch
    // copies.
    const MatchScriptable blank;
    // The carrier is filled before the scene load is requested, so the rules are complete by the
    // time the playfield can need them.
    CopyMatch(CreateMatchCarrier(world, blank), m);
    world.LoadScene(std::string(names::scenes::playfield));
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

void StoryModeManager::CheckDressedCharacters() {
    if (dressedCharacters.empty()) return;
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    if (!inventory) return;
    const std::string outfit = inventory->GetPlayerFullEquipationAsString();
    // Comparing outfit strings avoids dressing the figures again while nothing has changed. The
    // string is stored after dressing, so the next call compares against the look now worn.
    if (outfit == storedOutfit) return;
    // The figures are dressed in place: the same object takes the new look.
    for (const auto& figure : dressedCharacters)
        if (figure) figure->DressAsPlayer(*inventory);
    storedOutfit = outfit;
}

// [SECTION] the return

void StoryModeManager::AddCoins(int coins) {
    if (coins <= 0) return;
    if (!normicoins) normicoins = gameObject().GetComponent<RegularCoinsManager>();
    if (normicoins)
        normicoins->AddCoins(coins, NormicoinsGuardWord());
    else
        engine::Log::Error("No RegularCoinsManager beside the season map: ", coins, " coins not paid");
}

void StoryModeManager::OnMatchEnded(MatchResult result, const std::string&, int playerGoals, int rivalGoals) {
    if (allLevels.empty()) GetLevels();
    // Runs whatever the result, and before the level lookup, so a lost match or an unknown level
    // reaches it as well.
    if (EnergyManager* e = Sibling(energy)) e->ConsumeAllEnergy();
    StoryModeLevel* level = GetLevelByID(GetLastPlayedLevelID());
    if (!level) {
        engine::Log::Error("A season match ended but the last played level \"", GetLastPlayedLevelID(),
                           "\" is not on the map; nothing else is changed");
        // With a null level the screen still shows the score, but no coins are paid and no reward
        // is given.
        OpenAfterMatch(result, {}, playerGoals, rivalGoals, nullptr);
        return;
    }
    // Must come before SetCurrentLevel: OpenAfterMatch pays coins only if the current level still
    // equals this rawId. Winning rawId 4 with current at 4 pays and moves current to 5; a replay
    // of 4 then finds 5 and pays nothing.
    OpenAfterMatch(result, level->reward, playerGoals, rivalGoals, level);
    if (result != MatchResult::playerWon) return;
    if (GetCurrentLevel() == level->rawId) SetCurrentLevel(level->rawId + 1);
    // IsAllStars is asked after the current level has moved on, so it judges the progress this win
    // has just made.
    if (IsLastLevel(level->rawId) &&
        GetSeasonCompletitionType(kSeason) == SeasonCompletitionType::notCompleted)
        SetCompleted(kSeason, IsAllStars());
}

void StoryModeManager::OnTrainingEnded(const SeasonTraining& training, float result, int stars) {
    if (allLevels.empty()) GetLevels();
    StoryModeLevel* level = GetLevelByID(GetLastPlayedLevelID());
    if (!level) {
        engine::Log::Error("A season training ended but the last played level \"", GetLastPlayedLevelID(),
                           "\" is not on the map; nothing else is changed");
        OpenAfterTraining(stars, training, result, {}, nullptr);
        return;
    }
    // Stores the new best stars as well as opening the screen, so the IsAllStars calls below
    // already see this result. It also has to read the reward and old stars before progress moves
    // on.
    OpenAfterTraining(stars, training, result, level->reward, level);
    if (stars <= 0) return;
    if (GetCurrentLevel() == level->rawId) SetCurrentLevel(level->rawId + 1);
    if (IsLastLevel(level->rawId) &&
        GetSeasonCompletitionType(kSeason) == SeasonCompletitionType::notCompleted)
        SetCompleted(kSeason, IsAllStars());
    // Covers a replay after the season was finished: when the last missing third star is earned, a
    // season stored as completed is raised to all stars. The check above can't do this, as it acts
    // only on a season not yet completed.
    if (stars >= 3 && GetSeasonCompletitionType(kSeason) == SeasonCompletitionType::completed && IsAllStars())
        SetCompleted(kSeason, true);
}

void StoryModeManager::AfterScreenContinue(GameObject& screen, std::function<void()> close) {
    if (auto* cont = ChildComponent<engine::Button>(&screen, seasonNames::continueBtn)) {
        cont->onClick.RemoveAllListeners();
        cont->onClick.AddListener(std::move(close));
    }
}

void StoryModeManager::ArrangeReward(GameObject& screen, const game::Reward& reward,
                                     const StoryModeLevel* level, bool isEarned,
                                     std::function<void()> close) {
    GameObject* holder = Child(&screen, seasonNames::rewardHolder);
    // The screen is reused, so a holder left visible by an earlier result has to be hidden when
    // this one brings no reward.
    if (!isEarned || !HasReward(reward)) {
        SetShown(holder, false);
        return;
    }
    if (auto* icon = ChildComponent<engine::Image>(&screen, seasonNames::rewardIcon))
        icon->sprite = GetRewardSprite(reward);
    SetShown(holder, true);
    // The reward is granted on each earned result, replays included, and before any button is
    // pressed. The flag below decides just whether the reward screen presents it.
    Reward(reward);
    if (!level) return;
    const PlainFlag rewarded = savedKeys::RewardedLevel(level->rawId);
    if (rewarded.Get() != 0) return;
    auto* cont = ChildComponent<engine::Button>(&screen, seasonNames::continueBtn);
    if (cont) {
        cont->onClick.RemoveAllListeners();
        // The first time, continue leads to the reward screen, and close becomes its follow-up, so
        // the result screen closes after the presentation. The reward is captured by value because
        // the press comes after this call has returned.
        cont->onClick.AddListener([self = engine::Ref<StoryModeManager>(this), reward, close] {
            if (!self) return;
            self->GiveRewards(std::span<const game::Reward>(&reward, 1), close);
        });
    }
    rewarded.Set(1);
}

void StoryModeManager::ShowCoins(GameObject& screen, int coins, bool upper) {
    char line[96];
    // The text is cut to the buffer if the currency word is very long. For 50 coins the line
    // starts with "+50 ".
    std::snprintf(line, sizeof line, "+%d %s", coins, wordForNormicoins.c_str());
    SetText(&screen, seasonNames::coinsTxt, upper ? UpperCase(line) : std::string(line));
    SetShown(Child(&screen, seasonNames::coinsHolder), true);
}

void StoryModeManager::OpenAfterMatch(MatchResult result, const game::Reward& reward, int playerGoals,
                                      int rivalGoals, StoryModeLevel* level) {
    if (ui.preSetStoryMode) ui.preSetStoryMode();
    GameObject* screen = afterMatchSc.get();
    const bool isWon = result == MatchResult::playerWon;
    const bool isFirstWin = isWon && level && GetCurrentLevel() == level->rawId;
    if (isFirstWin) AddCoins(coinsPerWin);
    if (!screen) {
        // Without a result screen ArrangeReward is not reached, so the reward is granted here; the
        // coins were already paid above.
        if (isWon && level) Reward(reward);
        return;
    }
    char score[32];
    std::snprintf(score, sizeof score, "%d-%d", playerGoals, rivalGoals);
    SetText(screen, seasonNames::scoreText, score);
    SetText(screen, seasonNames::resultText, isWon ? wonTxt : lostTxt);
    auto close = [self = engine::Ref<StoryModeManager>(this)] {
        if (self) self->CloseAfterMatch();
    };
    // Sets plain closing as the default. ArrangeReward must follow, since it may replace this
    // listener with one that presents the reward first; in the reverse order that one would be
    // wiped.
    AfterScreenContinue(*screen, close);
    ArrangeReward(*screen, reward, level, isWon, close);
    if (auto* preview = ChildComponent<MapFigure>(screen, seasonNames::playerPreview))
        if (InventoryManager* inv = Sibling(inventory)) preview->DressAsPlayer(*inv);
    // Hidden first because the holder may still be visible from an earlier win, then shown again
    // if this win paid coins.
    SetShown(Child(screen, seasonNames::coinsHolder), false);
    if (isFirstWin) ShowCoins(*screen, coinsPerWin, false);
    // The other menus are closed before the screen is activated, so closing them can't hide it
    // again.
    if (ui.closeEveryMenuAndUI) ui.closeEveryMenuAndUI();
    screen->SetActive(true);
}

void StoryModeManager::CloseAfterMatch() {
    SetShown(afterMatchSc.get(), false);
    if (ui.goToStoryMode) ui.goToStoryMode();
}

void StoryModeManager::OpenAfterTraining(int stars, const SeasonTraining& training, float result,
                                         const game::Reward& reward, StoryModeLevel* level) {
    if (ui.preSetStoryMode) ui.preSetStoryMode();
    GameObject* screen = afterTrainingSc.get();
    // The old best must be read before SetHighestStars overwrites it, as it decides both whether
    // this result is an improvement and how much it pays.
    const int previous = level ? GetHighestStars(level) : 0;
    const bool isBetter = level && previous < stars && stars != 0;
    // Pays for the newly earned stars alone: going from 1 to 3 stars with coinsPerStar at 10 gives
    // 20. A negative stored value counts as 0, so it can't raise the payment.
    const int coins = isBetter ? (stars - std::max(previous, 0)) * coinsPerStar : 0;
    if (isBetter) {
        SetHighestStars(*level, stars);
        AddCoins(coins);
    }
    if (!screen) {
        if (stars > 0 && level) Reward(reward);
        return;
    }
    if (GameObject* holder = Child(screen, seasonNames::starsHolder)) {
        // Removes the stars of the last result, since the screen is reused and new ones are added
        // to the same holder.
        for (engine::Transform* old : holder->transform().Children())
            gameObject().world().Destroy(old->gameObject());
        for (int i = 0; i < stars && starTemplate; ++i) {
            GameObject& star =
                gameObject().world().Instantiate(*starTemplate, {.parent = &holder->transform()});
            star.SetActive(true);
            // Of three stars the middle one, index 1, is drawn bigger; one or two stars keep the
            // template's size.
            if (stars == 3 && i == 1)
                if (auto* r = engine::AsRect(star.transform())) r->SetSizeDelta(biggerStarSize);
        }
    }
    auto caption = [&](std::string_view path, float value) {
        char line[96];
        // %g drops trailing zeros, so a threshold of 5 reads "5" and one of 2.5 reads "2.5".
        std::snprintf(line, sizeof line, "%g %s", double(value), training.successMeasure.c_str());
        SetText(screen, path, UpperCase(line));
    };
    caption(seasonNames::oneStarCap, training.oneStarMoM);
    caption(seasonNames::twoStarCap, training.twoStarsMoM);
    caption(seasonNames::threeStarCap, training.threeStarsMoM);
    // A negative count selects the abandon message and 0 the message for no stars; values above 3
    // would use the three-star text.
    const std::string& line = stars < 0    ? abandonMsg
                              : stars == 0 ? stars0msg
                              : stars == 1 ? stars1msg
                              : stars == 2 ? stars2msg
                                           : stars3msg;
    SetText(screen, seasonNames::resultText, UpperCase(line));
    auto close = [self = engine::Ref<StoryModeManager>(this)] {
        if (self) self->CloseAfterTraining();
    };
    AfterScreenContinue(*screen, close);
    ArrangeReward(*screen, reward, level, stars > 0, close);
    char measure[32];
    // A result of exactly -2 is shown as "0"; others get two decimals, so 3.456 reads "3.46".
    if (result == -2.f)
        std::snprintf(measure, sizeof measure, "0");
    else
        std::snprintf(measure, sizeof measure, "%.2f", double(result));
    SetText(screen, seasonNames::measureText, measure);
    SetShown(Child(screen, seasonNames::coinsHolder), false);
    if (isBetter) ShowCoins(*screen, coins, true);
    if (ui.closeEveryMenuAndUI) ui.closeEveryMenuAndUI();
    screen->SetActive(true);
}

void StoryModeManager::CloseAfterTraining() {
    SetShown(afterTrainingSc.get(), false);
    if (ui.goToStoryMode) ui.goToStoryMode();
}

void StoryModeManager::Reward(const game::Reward& reward) {
    // The two parts are independent, so a reward naming both gives both. Setting the power-up flag
    // to 1 again changes nothing, which lets replays come through here.
    if (reward.powerUp != PowerUp::none) savedKeys::PowerUpUnlocked(reward.powerUp).Set(1);
    if (reward.objectId.empty()) return;
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    if (inventory)
        inventory->UnlockObjectBy(reward.objectId);
    else
        engine::Log::Error("No InventoryManager beside the season map: \"", reward.objectId,
                           "\" not unlocked");
}

engine::Sprite StoryModeManager::GetRewardSprite(const game::Reward& reward) const {
    // An object's icon is preferred. If the object has no look, the power-up's picture is tried,
    // and an empty sprite is returned when neither exists.
    if (!reward.objectId.empty())
        if (const ItemLook* look = FindLookItem(reward.objectId))
            return engine::UiTextures::SpriteFor(ItemIconTexture(*look, 128), reward.objectId);
    if (reward.powerUp != PowerUp::none && powerUpPicture) return powerUpPicture(reward.powerUp);
    return {};
}

// [SECTION] the season

void StoryModeManager::CheckForCompletion(int n) {
    switch (GetSeasonCompletitionType(n)) {
        case SeasonCompletitionType::notCompleted:
            return;
        case SeasonCompletitionType::completed:
            if (!GetSeasonRewarded(n)) {
                PlayAwardingDialog(season1DialogBasic);
                SetRewarded(n, false);
            }
            return;
        case SeasonCompletitionType::completedAllStars:
            // The basic award always comes first. A season finished with all stars at once gets
            // the basic dialog on this opening of the map and the all-stars one on the next.
            if (!GetSeasonRewarded(n)) {
                PlayAwardingDialog(season1DialogBasic);
                SetRewarded(n, false);
            } else if (!GetSeasonRewardedAllStars(n)) {
                PlayAwardingDialog(season1DialogAllStars);
                SetRewarded(n, true);
            }
            return;
    }
}

StoryModeManager::SeasonCompletitionType StoryModeManager::GetSeasonCompletitionType(int n) const {
    // The all-stars flag counts only together with the completed flag; on its own the season is
    // still not completed.
    if (savedKeys::CompletedSeason(n).Get() != 1) return SeasonCompletitionType::notCompleted;
    return savedKeys::CompletedAllStarsSeason(n).Get() == 1 ? SeasonCompletitionType::completedAllStars
                                                            : SeasonCompletitionType::completed;
}

bool StoryModeManager::GetSeasonRewarded(int n) const { return savedKeys::RewardedSeason(n).Get() == 1; }
bool StoryModeManager::GetSeasonRewardedAllStars(int n) const {
    return savedKeys::RewardedAllStarsSeason(n).Get() == 1;
}

// Raises flags and never clears them, so a call with allStars false leaves an earlier all-stars
// completion in place.
void StoryModeManager::SetCompleted(int n, bool allStars) {
    savedKeys::CompletedSeason(n).Set(1);
    if (allStars) savedKeys::CompletedAllStarsSeason(n).Set(1);
}

// Sets one flag or the other, unlike SetCompleted, which sets both for all stars.
// CheckForCompletion depends on the two being separate.
void StoryModeManager::SetRewarded(int n, bool allStars) {
    (allStars ? savedKeys::RewardedAllStarsSeason(n) : savedKeys::RewardedSeason(n)).Set(1);
}

void StoryModeManager::ShowMessagesThenRewards(std::vector<std::string> messages,
                                               std::vector<game::Reward> rewards) {
    // The rewards are granted before the messages appear, so a player who quits while reading
    // still has them. What follows is presentation.
    for (const game::Reward& r : rewards) Reward(r);
    auto present = [self = engine::Ref<StoryModeManager>(this), rewards] {
        if (self && !rewards.empty()) self->GiveRewards(rewards, {});
    };
    // With no notification panel or no messages to show, the rewards are presented at once.
    if (auto* panel = gameObject().GetComponent<Brunzinotifications>(); panel && !messages.empty())
        panel->OpenNotificationAndThen(messages, present);
    else
        present();
}

void StoryModeManager::PlayAwardingDialog(const DialogScriptable& dialog) {
    // Without a DialogManager the same messages and rewards go through the notification panel and
    // the reward screen.
    if (!Sibling(dialogs)) {
        ShowMessagesThenRewards(dialog.messages, dialog.rewards);
        return;
    }
    // The dialog is captured by value because the fader may call back after the caller's reference
    // is gone.
    auto whileBlack = [self = engine::Ref<StoryModeManager>(this), dialog] {
        if (!self || !self->dialogs) return;
        // A scene set on this component takes precedence over the backdrop named in the dialog.
        GameObject* backdrop =
            self->awardingScene ? self->awardingScene.get() : self->dialogs->FindBackdrop(dialog.backdrop);
        self->dialogs->SetDialog(dialog, backdrop);
    };
    auto after = [self = engine::Ref<StoryModeManager>(this)] {
        if (self && self->dialogs) self->dialogs->PlayDialog();
    };
    // SetDialog has to run before PlayDialog. The fader gets them as separate steps, so the
    // backdrop changes while the screen is dark; without a fader both run now in the same order.
    if (ui.openFader) {
        ui.openFader(whileBlack, after);
    } else {
        whileBlack();
        after();
    }
}

// With ten levels index 9 is the last. Indices beyond the end count as last too.
bool StoryModeManager::IsLastLevel(int levelIndex) const { return levelIndex + 1 >= int(allLevels.size()); }

// Asks three stars of each training and that no match lies beyond the current level. A level with
// neither a match nor a playable training is ignored, so it can't block the all-stars award.
bool StoryModeManager::IsAllStars() const {
    const int current = GetCurrentLevel();
    for (const auto& ref : allLevels) {
        const StoryModeLevel* l = ref.get();
        if (!l) continue;
        if (l->IsTraining() && GetHighestStars(l) != 3) return false;
        if (l->IsMatch() && l->rawId > current) return false;
    }
    return true;
}

// [SECTION] progress

int StoryModeManager::GetCurrentLevel() const { return savedKeys::storyModeCurrentLevel.Get(); }
void StoryModeManager::SetCurrentLevel(int lvl) { savedKeys::storyModeCurrentLevel.Set(lvl); }

int StoryModeManager::GetHighestStars(const StoryModeLevel* l) const {
    if (!l) {
        engine::Log::Info("Level is null");
        return -1;
    }
    // Stars are stored under the map index, while the last played level is stored by id. Changing
    // the order of the levels would therefore hand saved stars to other levels.
    return savedKeys::HighestStars(l->rawId).Get();
}

void StoryModeManager::SetHighestStars(const StoryModeLevel& l, int stars) {
    savedKeys::HighestStars(l.rawId).Set(stars);
}

std::string StoryModeManager::GetLastPlayedLevelID() const { return savedKeys::storyModeJustPlayed.Get(); }

StoryModeLevel* StoryModeManager::GetLevelByID(std::string_view id) {
    // Fills the list on demand, so a lookup made before Start still finds its level.
    if (allLevels.empty()) GetLevels();
    for (const auto& ref : allLevels)
        if (ref && ref->id == id) return ref.get();
    return nullptr;
}

// [SECTION] for testers

void StoryModeManager::SetAllStars() {
    for (const auto& ref : allLevels)
        if (ref && ref->IsTraining()) SetHighestStars(*ref, 3);
    // One past the last index, so the last level counts as passed too: ten levels give 10, whereas
    // SetCurrentLevelToMax gives 9 and leaves the last one current.
    SetCurrentLevel(int(allLevels.size()));
}

void StoryModeManager::SetCurrentLevelToMax() { SetCurrentLevel(int(allLevels.size()) - 1); }

void StoryModeManager::ResetLevels() {
    SetCurrentLevel(0);
    // Stars are reset on trainings alone, since match levels are judged by the current level.
    for (const auto& ref : allLevels)
        if (ref && ref->IsTraining()) SetHighestStars(*ref, 0);
}

// Clears the season's completed and rewarded flags, so the awarding dialogs can play again. The
// current level and the stars are left to ResetLevels.
void StoryModeManager::ResetPrefs() {
    savedKeys::CompletedSeason(kSeason).Set(0);
    savedKeys::CompletedAllStarsSeason(kSeason).Set(0);
    savedKeys::RewardedSeason(kSeason).Set(0);
    savedKeys::RewardedAllStarsSeason(kSeason).Set(0);
}

}  // namespace game
