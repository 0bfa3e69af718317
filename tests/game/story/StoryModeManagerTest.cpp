// The season map's rules on a small authored season: which level opens, what a match or a training
// pays and unlocks on the way back, the season's completion and its two awards, and bad saved state.
#include <set>
#include <string>
#include <tuple>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/RegularCoinsManager.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/MatchScriptable.h"
#include "game/match/PowerUpKeys.h"
#include "game/match/RivalCatalogue.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/story/SeasonCatalogue.h"
#include "game/story/StoryModeLevel.h"
#include "game/story/StoryModeManager.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Four levels: a match with a power-up, a training with an object, a match, a last training.
constexpr const char* kSeason = R"({"levels": [
  {"id": "m1", "type": "match", "match": {"rival": "rival_torpe", "goalsToWin": 1},
   "reward": {"powerUp": "hyperSpeed"}},
  {"id": "t1", "type": "training", "training": "conos-facil", "reward": {"object": "cap-red"}},
  {"id": "m2", "type": "match", "match": {"rivals": ["rival_torpe", "rival_rapido"], "goalsPerRival": 1,
   "goalsToWin": 2}},
  {"id": "t2", "type": "training", "training": "pases-facil"}
], "awardingDialogs": {"basic": {"messages": ["uno"]}, "allStars": {"messages": ["dos"]}}})";

// Builds a playable season map out of JSON and plays the part of the match and training scenes. A
// test calls Make first, then hands results back through Return or ReturnTraining, and reads the
// outcome from the saved keys, the manager and the texts of the result screens. No match or
// training is really run, so each test picks the exact score or star count it needs.
class SeasonMap : public game::testing::MenuWorldTest {
protected:
    // Coins, progress and stars live in saved keys, not in the fixture, so they are cleared before
    // each test. The base constructor has already opened the preference store when this body runs.
    SeasonMap() {
        SecurePlayerPrefs::ResetToDefaults();
        PlayerPrefs::DeleteAll();
    }
    ~SeasonMap() override { SecurePlayerPrefs::ResetToDefaults(); }

    // Creates the map, its levels and the manager, and sets the manager's fields before the
    // closing Frames(1), so the first world step finds everything in place. Call it once per test,
    // before any helper that uses map_.
    StoryModeManager& Make(const char* json = kSeason) {
        season = SeasonCatalogue::FromJson(json, ObjectCatalogue::Shared(), RivalCatalogue::Shared());
        Transform& root = Canvas().transform();
        RectTransform& map = CreateUiElement(world, "LevelMap", root, {1000.f, 2000.f});
        int i = 0;
        for (const SeasonLevel& def : season.Levels()) {
            // The label counts from 1 and the level index from 0: "m1" is shown as "1" and filled
            // in as level 0. The increment waits for the next statement so that both use the same
            // i.
            Button& b = CreateUiButton(world, def.id, map, std::to_string(i + 1), {150.f, 150.f});
            FillLevel(world, b.gameObject().AddComponent<StoryModeLevel>(), def, i++);
        }
        GameObject& manager = world.CreateGameObject("Manager");
        manager.AddComponent<RegularCoinsManager>();
        AddInventoryComponents(manager);
        auto& m = manager.AddComponent<StoryModeManager>();
        m.levelMap = &map.transform();
        m.afterMatchSc = &ResultScreen("AfterMatchUI");
        m.afterTrainingSc = &ResultScreen("AfterTrainingUI");
        // The 100 by 100 given here is the size the star test expects of an ordinary star.
        m.starTemplate = &CreateUiImage(world, "Star", root, {100.f, 100.f}).gameObject();
        m.starTemplate->SetActive(false);
        // Stands in for the training lookup and knows any id, so each training level of the season
        // gets its training. A test that wants a level without one has to reset it by hand.
        m.calls.findTraining = [](std::string_view id) -> std::optional<SeasonTraining> {
            return SeasonTraining{std::string(id), 18.f, 12.f, 9.5f, "segundos"};
        };
        m.season1DialogBasic = season.BasicDialog();
        m.season1DialogAllStars = season.AllStarsDialog();
        map_ = &m;
        Frames(1);
        return m;
    }

    /// The paths the result screens are read by.
    GameObject& ResultScreen(const char* name) {
        RectTransform& s = CreateUiElement(world, name, Canvas().transform());
        RectTransform& rel = CreateUiElement(world, "Relative", s);
        for (const char* t : {"ScoreText", "ResultText"}) CreateUiText(world, t, rel, "");
        CreateUiButton(world, "ContinueBtn", rel, "CONTINUAR");
        RectTransform& holder = CreateUiElement(world, "RewardHolder", rel);
        CreateUiImage(world, "Icon", CreateUiElement(world, "Reward", holder), {10.f, 10.f});
        RectTransform& coins = CreateUiElement(world, "CoinsHolder", rel);
        CreateUiText(world, "CoinsTxt", CreateUiElement(world, "InnerHolder", coins), "");
        // The coins start hidden and the reward holder does not. A win therefore has to switch the
        // coins on, and a loss has to switch the reward off, for the tests to pass.
        coins.gameObject().SetActive(false);
        CreateUiElement(world, "StarsHolder", rel);
        CreateUiText(world, "MeasureText",
                     CreateUiElement(world, "Measure", CreateUiElement(world, "MeasureHolder", rel)), "");
        // Starts closed, so a test that finds the screen active knows the manager opened it.
        s.gameObject().SetActive(false);
        return s.gameObject();
    }

    // A path that does not exist gives "<missing>", which turns a renamed element into a readable
    // mismatch instead of a null access. An element that is found must carry a Text.
    std::string TextAt(GameObject* screen, std::string_view path) {
        Transform* t = screen->transform().Find(path);
        return t ? t->gameObject().GetComponent<Text>()->text : "<missing>";
    }
    // Reads the element's own flag, not that of its parents, so the answer does not depend on
    // whether the whole screen is open. A missing path counts as not shown.
    bool Shown(GameObject* screen, std::string_view path) {
        Transform* t = screen->transform().Find(path);
        return t && t->gameObject().activeSelf();
    }
    // Index from 0 in map order, the same numbering as GetCurrentLevel. There is no range check.
    StoryModeLevel& Level(int i) { return *map_->allLevels[std::size_t(i)]; }
    /// As the dispatcher hands a match back after PlayLevel recorded the level.
    void Return(int level, MatchResult r, int mine, int theirs) {
        // Must come before OnMatchEnded: the manager finds out which level was played from this
        // key and is not told it in the call.
        savedKeys::storyModeJustPlayed.Set(Level(level).id);
        map_->OnMatchEnded(r, r == MatchResult::playerWon ? "player" : "ai", mine, theirs);
    }
    // The measured value stays at 11.5 whatever the stars, so results differ only in the star
    // count passed in.
    void ReturnTraining(int level, int stars) {
        savedKeys::storyModeJustPlayed.Set(Level(level).id);
        map_->OnTrainingEnded(*Level(level).training, 11.5f, stars);
    }
    void Continue(GameObject* screen) {
        screen->transform()
            .Find("Relative/ContinueBtn")
            ->gameObject()
            .GetComponent<Button>()
            ->onClick.Invoke();
    }
    int Coins() { return savedKeys::normicoins.Get(); }

    SeasonCatalogue season;
    // Not owned; the component belongs to the manager object in the world. Null until Make has
    // run.
    StoryModeManager* map_ = nullptr;
};

// The same 1-0 win is returned twice. The first moves the current level from 0 to 1 and pays 36;
// by the second, level 0 lies behind the current one, so both numbers must stay where they are.
TEST_F(SeasonMap, AFirstWinPaysOnceOpensTheNextLevelAndAReplayPaysNothing) {
    StoryModeManager& m = Make();
    Return(0, MatchResult::playerWon, 1, 0);
    EXPECT_EQ(Coins(), 36);
    EXPECT_EQ(m.GetCurrentLevel(), 1);
    EXPECT_EQ(TextAt(m.afterMatchSc.get(), "Relative/ResultText"), "¡GANASTE!");
    EXPECT_EQ(TextAt(m.afterMatchSc.get(), "Relative/CoinsHolder/InnerHolder/CoinsTxt"), "+36 NORMICOINS");
    EXPECT_TRUE(Shown(m.afterMatchSc.get(), "Relative/CoinsHolder"));
    EXPECT_EQ(savedKeys::PowerUpUnlocked(PowerUp::hyperSpeed).Get(), 1);
    EXPECT_EQ(savedKeys::RewardedLevel(0).Get(), 1);

    Return(0, MatchResult::playerWon, 1, 0);
    EXPECT_EQ(Coins(), 36);
    EXPECT_EQ(m.GetCurrentLevel(), 1);
    // The first win had switched the coins on, so the replay must actively hide them and not just
    // leave the screen alone.
    EXPECT_FALSE(Shown(m.afterMatchSc.get(), "Relative/CoinsHolder"));
    EXPECT_TRUE(Shown(m.afterMatchSc.get(), "Relative/RewardHolder"));  // re-granted, without the screen
}

TEST_F(SeasonMap, ATieOrAnAbandonedMatchIsALossWithoutCoinsOrProgress) {
    StoryModeManager& m = Make();
    for (auto [result, mine, theirs, score] :
         {std::tuple{MatchResult::tie, 2, 2, "2-2"}, std::tuple{MatchResult::rivalWon, 0, 3, "0-3"}}) {
        Return(0, result, mine, theirs);
        EXPECT_EQ(TextAt(m.afterMatchSc.get(), "Relative/ResultText"), "PERDISTE :(");
        EXPECT_EQ(TextAt(m.afterMatchSc.get(), "Relative/ScoreText"), score);
        EXPECT_FALSE(Shown(m.afterMatchSc.get(), "Relative/RewardHolder"));
    }
    // Checked after both results went through the same manager, so neither the 2-2 nor the 0-3 may
    // have paid, advanced or unlocked the power-up of the first level.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(m.GetCurrentLevel(), 0);
    EXPECT_EQ(savedKeys::PowerUpUnlocked(PowerUp::hyperSpeed).Get(), 0);
}

TEST_F(SeasonMap, TrainingStarsPayOnlyTheNewlyEarnedOnes) {
    StoryModeManager& m = Make();
    m.SetCurrentLevel(1);
    // The rows build on each other, since coins, best stars and level carry over. A new star is
    // worth 16: the first row pays 1 x 16, the second (2 - 1) x 16 for a total of 32, and the last
    // two earn no new star and leave it there.
    struct Case {
        int stars, coinsAfter, bestAfter, currentAfter;
    };
    // 1 star opens the next level; 2 pays the one more; 1 after 2 pays and stores nothing.
    for (const Case c : {Case{1, 16, 1, 2}, Case{2, 32, 2, 2}, Case{1, 32, 2, 2}, Case{0, 32, 2, 2}}) {
        ReturnTraining(1, c.stars);
        EXPECT_EQ(Coins(), c.coinsAfter) << c.stars;
        EXPECT_EQ(m.GetHighestStars(&Level(1)), c.bestAfter) << c.stars;
        EXPECT_EQ(m.GetCurrentLevel(), c.currentAfter) << c.stars;
    }
    // Reads the screen left by the last row. Zero stars is a failed training even though the level
    // was passed before, so the reward is hidden too.
    EXPECT_EQ(TextAt(m.afterTrainingSc.get(), "Relative/ResultText"),
              "¡NIVEL NO SUPERADO! MEJORA TU PUNTACIÓN PARA PASAR");
    EXPECT_FALSE(Shown(m.afterTrainingSc.get(), "Relative/RewardHolder"));
}

TEST_F(SeasonMap, AnAbandonedTrainingShowsItsLineAndChangesNothing) {
    StoryModeManager& m = Make();
    m.SetCurrentLevel(1);
    // Stars of -1 mean the training was abandoned. It is kept apart from 0, which is a finished
    // training without stars and shows a different line.
    ReturnTraining(1, -1);
    EXPECT_EQ(TextAt(m.afterTrainingSc.get(), "Relative/ResultText"), "ABANDONASTE EL ENTRENAMIENTO :(");
    EXPECT_EQ(m.GetCurrentLevel(), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Shown(m.afterTrainingSc.get(), "Relative/RewardHolder"));
}

TEST_F(SeasonMap, OnlyTheMiddleOfThreeStarsIsEnlarged) {
    StoryModeManager& m = Make();
    m.SetCurrentLevel(1);
    ReturnTraining(1, 3);
    Frames(1);
    Transform* holder = m.afterTrainingSc->transform().Find("Relative/StarsHolder");
    // The count is fatal because the loop below dereferences each child.
    ASSERT_EQ(holder->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AsRect(*holder->GetChild(i))->sizeDelta(), i == 1 ? Vec2(300.f) : Vec2(100.f)) << i;
    // A second result on the same screen. Two children, and not 3 + 2 = 5, show that the earlier
    // stars were removed; with no middle star, both keep the template's size.
    ReturnTraining(1, 2);
    Frames(1);
    ASSERT_EQ(holder->childCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(AsRect(*holder->GetChild(i))->sizeDelta(), Vec2(100.f));
}

TEST_F(SeasonMap, ALockedLevelOrOneWithoutItsTrainingIgnoresItsPress) {
    StoryModeManager& m = Make();
    // Make does not set a confirmation panel, so the test supplies one. It starts closed so that
    // opening it is the visible effect of an accepted press.
    GameObject& panel = CreateUiElement(world, "PlayConfirmationUI", Canvas().transform()).gameObject();
    panel.SetActive(false);
    m.playConfirmationUI = &panel;
    m.PlayLevelButton(Level(2));  // locked
    EXPECT_FALSE(panel.activeSelf());
    m.PlayLevelButton(Level(0));
    EXPECT_TRUE(panel.activeSelf());
    // A training level the training starter does not know stays on the map but cannot start.
    Level(1).training.reset();
    // Unlocks level 1, which leaves the missing training as the only reason for it not to start.
    m.SetCurrentLevel(1);
    m.PlayLevel(Level(1));
    // A level that starts has its id written to this key, as the next test shows with "m2". Still
    // reading "none" means PlayLevel turned back before that.
    EXPECT_EQ(savedKeys::storyModeJustPlayed.Get(), "none");
    EXPECT_FALSE(Level(1).IsPlayable());
}

TEST_F(SeasonMap, PlayingAMatchLevelLeavesItsDefinitionOnTheCarrier) {
    StoryModeManager& m = Make();
    // An empty scene under the name the manager loads, so the request has a target without
    // building a real pitch.
    world.RegisterScene("Playfield", [](World&) {});
    m.SetCurrentLevel(2);
    m.PlayLevel(Level(2));
    EXPECT_EQ(savedKeys::storyModeJustPlayed.Get(), "m2");
    // The match definition travels on an object found by name. Its values below are those of "m2"
    // in the season text: two rivals, one goal for each, two goals to win.
    GameObject* carrier = world.Find("MatchScriptable");
    ASSERT_NE(carrier, nullptr);
    const auto* def = carrier->GetComponent<MatchScriptable>();
    EXPECT_EQ(def->matchType, MatchType::storyModeMatch);
    EXPECT_EQ(def->goalsToWin, 2);
    EXPECT_EQ(def->goalsPerRival, 1);
    ASSERT_EQ(def->rivals.size(), 2u);
    // No frame has been stepped since PlayLevel, so the load is still waiting and the carrier can
    // be inspected before the scene changes.
    EXPECT_TRUE(world.IsSceneLoadPending());
}

TEST_F(SeasonMap, TheLastLevelCompletesTheSeasonOnceAndTheAwardsComeInOrder) {
    StoryModeManager& m = Make();
    m.SetCurrentLevel(3);
    // Levels 1 and 3 are the trainings. The matches at 0 and 2 get no stars and do not hold back
    // the all-stars result.
    for (int l : {1, 3}) m.SetHighestStars(Level(l), 3);
    using T = StoryModeManager::SeasonCompletitionType;
    ReturnTraining(3, 3);
    EXPECT_EQ(m.GetSeasonCompletitionType(1), T::completedAllStars);  // straight to all stars
    // Each call hands out one award at most. Although the season is already at all stars, the
    // first call gives the basic award and the second the all-stars one, so a player who gets
    // everything at once misses neither.
    m.CheckForCompletion(1);
    EXPECT_TRUE(m.GetSeasonRewarded(1));
    EXPECT_FALSE(m.GetSeasonRewardedAllStars(1));
    m.CheckForCompletion(1);
    EXPECT_TRUE(m.GetSeasonRewardedAllStars(1));
    // Once shown, neither plays again.
    m.CheckForCompletion(1);
    // One past the last index: with levels 0 to 3, a current level of 4 means the whole season has
    // been passed.
    EXPECT_EQ(m.GetCurrentLevel(), 4);
}

TEST_F(SeasonMap, AllStarsNeedsEveryTrainingAtThree) {
    StoryModeManager& m = Make();
    // All four levels count as passed from the start, so the trainings returned below are replays
    // and completion cannot depend on the current level moving.
    m.SetCurrentLevel(4);
    m.SetHighestStars(Level(1), 3);
    m.SetHighestStars(Level(3), 2);
    EXPECT_FALSE(m.IsAllStars());
    using T = StoryModeManager::SeasonCompletitionType;
    ReturnTraining(3, 2);  // a replay of the last level: completed, not all stars
    EXPECT_EQ(m.GetSeasonCompletitionType(1), T::completed);
    ReturnTraining(3, 3);  // the last training to three stars turns it to all stars
    EXPECT_EQ(m.GetSeasonCompletitionType(1), T::completedAllStars);
}

TEST_F(SeasonMap, ALastPlayedIdNamingNoLevelChangesNoProgress) {
    StoryModeManager& m = Make();
    m.SetCurrentLevel(1);
    savedKeys::storyModeJustPlayed.Set("gone");
    // Called directly because Return would overwrite the key with the id of a real level.
    m.OnMatchEnded(MatchResult::playerWon, "player", 3, 0);
    EXPECT_EQ(m.GetCurrentLevel(), 1);
    EXPECT_EQ(Coins(), 0);
    // The result is still shown, even though it can be credited to no level.
    EXPECT_TRUE(m.afterMatchSc->activeSelf());
    m.MoveToCurrentLevel();  // falls back to the first level
    EXPECT_EQ(m.GetLevelByID("gone"), nullptr);
    // A null level gives -1, which differs from the 0 of a training without stars.
    EXPECT_EQ(m.GetHighestStars(nullptr), -1);
}

// The match and the reward are judged apart: a bad match leaves the level without one, and a bad
// reward does not cost the level its match.
TEST(SeasonCatalogueTest, AFaultyPartLeavesTheLevelInPlaceWithoutIt) {
    struct Case {
        const char* level;
        bool hasMatch, hasReward;
    };
    // In the second case the rival would begin with 3 goals in a match won at 3, so the match is
    // refused. Leaving out the goals is allowed, as the later cases show. "none" is refused as a
    // reward although PowerUp has a value of that name.
    const Case cases[] = {
        {R"({"id": "a", "type": "match", "match": {"rival": "nobody"}})", false, false},
        {R"({"id": "a", "type": "match", "match": {"rival": "rival_torpe", "aiStartGoals": 3, "goalsToWin": 3}})",
         false, false},
        {R"({"id": "a", "type": "match", "match": {"rival": "rival_torpe"}, "reward": {"object": "nothing"}})",
         true, false},
        {R"({"id": "a", "type": "match", "match": {"rival": "rival_torpe"}, "reward": {"powerUp": "none"}})",
         true, false},
        {R"({"id": "a", "type": "match", "match": {"rival": "rival_torpe"}, "reward": {"powerUp": "giantGoal"}})",
         true, true},
    };
    // The faults below are deliberate, so the log is silenced for them. The setting is shared by
    // the whole process and is put back at the end.
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        const std::string json =
            std::string(R"({"levels": [)") + c.level + R"(, {"id": "b", "type": "training",
            "training": "x"}]})";
        const SeasonCatalogue s =
            SeasonCatalogue::FromJson(json, ObjectCatalogue::Shared(), RivalCatalogue::Shared());
        // Progress is saved by level index, so a level dropped for a faulty part would shift those
        // after it onto the wrong saved state. Both entries must therefore still be there.
        ASSERT_EQ(s.Levels().size(), 2u) << c.level;
        EXPECT_EQ(s.Levels()[0].match.has_value(), c.hasMatch) << c.level;
        EXPECT_EQ(HasReward(s.Levels()[0].reward), c.hasReward) << c.level;
        // The training id is kept as written. FromJson is given objects and rivals but no
        // trainings, so an unknown id is only noticed when the manager looks it up.
        EXPECT_EQ(s.Levels()[1].trainingId, "x");
    }
    // An entry without an id or of an unknown type is left out; malformed text loads nothing.
    EXPECT_EQ(SeasonCatalogue::FromJson(R"({"levels": [{"type": "match"}, {"id": "b", "type": "race"}]})",
                                        ObjectCatalogue::Shared(), RivalCatalogue::Shared())
                  .Levels()
                  .size(),
              0u);
    EXPECT_TRUE(
        SeasonCatalogue::FromJson("{", ObjectCatalogue::Shared(), RivalCatalogue::Shared()).Levels().empty());
    Log::SetQuiet(false);
}

TEST(SeasonCatalogueTest, TheShippedSeasonUnlocksEveryPowerUpAndTrainsEveryExercise) {
    const SeasonCatalogue& s = SeasonCatalogue::Shared();
    // A faulty part leaves its level in the list, so the level count alone would not reveal it;
    // the errors have to be checked as well.
    EXPECT_TRUE(s.Report().errors.empty());
    ASSERT_GE(s.Levels().size(), 30u);
    std::set<PowerUp> powerUps;
    std::set<std::string> exercises;
    int matches = 0;
    for (const SeasonLevel& l : s.Levels()) {
        if (l.reward.powerUp != PowerUp::none) powerUps.insert(l.reward.powerUp);
        if (l.match) ++matches;
        // Cuts the id at its last hyphen, so "conos-facil" counts as the exercise "conos" and
        // other difficulties of it add nothing to the set. An id without a hyphen is kept whole.
        if (!l.trainingId.empty()) exercises.insert(l.trainingId.substr(0, l.trainingId.rfind('-')));
        // A level with neither a match nor a training could not be played and would block the ones
        // behind it.
        EXPECT_TRUE(l.match || !l.trainingId.empty()) << l.id;
    }
    EXPECT_EQ(powerUps.size(), 5u);
    EXPECT_EQ(exercises.size(), 6u);
    EXPECT_GE(matches, 18);
    EXPECT_FALSE(s.BasicDialog().messages.empty());
    EXPECT_FALSE(s.AllStarsDialog().rewards.empty());
}

}  // namespace
