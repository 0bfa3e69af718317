// The quick-match set-up driven as a person would, headless, in "Main" as the game builds it: the
// navigation opens and leaves it, buttons are clicked by name on the real screen, the saved record and
// the match description it stores are read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/content/Footballer.h"
#include "game/match/MatchSettings.h"
#include "game/match/RivalCatalogue.h"
#include "game/menus/MainSceneCameraController.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/QuickMatchScreen.h"
#include "game/support/MenuTestWorld.h"

namespace game::test {
namespace {

using engine::GameObject;

/// The pieces a footballer figure wears (its outfit, head and face), by name; each must be on layer.
std::vector<std::string> Worn(GameObject& footballer, int layer) {
    std::vector<std::string> names;
    // A figure without the component yields an empty list, the same answer as a bare one, so
    // callers expecting clothes must also check that the list is not empty.
    auto* f = footballer.GetComponent<FootballerFigure>();
    if (f == nullptr) return names;
    // The anchors are read in this order, outfit, head, face, so a shirt comes before a head piece
    // in the result whatever order they were put on in.
    for (engine::Transform* t : {f->equipped.get(), f->headAnchor.get(), f->faceAnchor.get()})
        for (engine::Transform* c : t->Children())
            if (!c->gameObject().IsPendingDestroy()) {
                // Only pieces not awaiting destruction get here; otherwise a look read just after
                // a change could list the old pieces beside the new ones.
                names.push_back(c->gameObject().name);
                EXPECT_EQ(c->gameObject().layer, layer) << c->gameObject().name;
            }
    return names;
}

// Shared ground for the tests: "Main" loaded and settled, with the navigation and the customizer
// at hand. Tests write the saved record first, then Open, since the screen takes its values from
// the record when it opens.
class QuickMatchScreenTest : public testing::MenuWorldTest {
protected:
    QuickMatchScreenTest() {
        RegisterGameScenes(world);
        // The scene still has to be registered under this name, because play loads it and
        // ExpectDefaultMatch checks that it became the active one.
        world.RegisterScene("Playfield", [](engine::World&) {});  // the match itself is not built here
        world.LoadSceneNow("Main");
        Frames(2);
        nav = world.FindWithTag("Manager")->GetComponent<UIManager>();
        qm = world.FindObjectOfType<QuickMatchCustomizer>();
        // The outfits' templates outlive the load of the match scene; the customizer does not.
        for (const auto& fit : qm->rivalList) offered.push_back(fit.get());
    }

    /// As the main menu's play button does.
    void Open() {
        nav->GoToQuickMatch();
        Frames();
    }
    // The assertion ends only this helper, not the calling test: after a failed click the test
    // goes on and its later expectations may fail too.
    void Click(const char* name) { ASSERT_TRUE(driver.Click(name)) << name; }
    // A label that the world cannot find reads as "<hidden>", so a closed panel shows up as a
    // plain text mismatch and not as a null dereference.
    [[nodiscard]] std::string Shown(const char* label) const {
        GameObject* o = world.Find(label);
        return o ? o->GetComponent<engine::Text>()->text : "<hidden>";
    }
    /// The match the play button stored (the key the match reads at its start).
    [[nodiscard]] MatchSettings StoredMatch() const {
        // This returns a value, so a fatal assertion cannot be used; a record that does not parse
        // is reported and a default match is handed back to let the caller carry on.
        auto m = MatchSettings::FromJson(savedKeys::matchSettings.Get());
        EXPECT_TRUE(m);
        return m ? *m : MatchSettings{};
    }
    // Writes the record straight to its key, past the screen. An open screen does not follow it
    // until LoadSettings runs or the screen is opened again.
    void Save(std::string_view uid, RivalDifficulty difficulty, MatchMode mode, int quantitative) {
        QuickMatchSettings s{std::string(uid), difficulty, mode, quantitative};
        savedKeys::quickMatchSettings.Set(s.ToJson());
    }

    /// The default match was stored and its record saved.
    void ExpectDefaultMatch(RivalDifficulty difficulty) {
        // PlayMatchWithSettings called directly can leave the scene load waiting for the next
        // frame, while after a button click it may already be done; both cases end up in the match
        // scene here.
        if (world.IsSceneLoadPending()) Frames();
        EXPECT_EQ(world.ActiveSceneName(), "Playfield");
        const MatchSettings m = StoredMatch();
        EXPECT_EQ(m.matchType, MatchType::quickMatch);
        EXPECT_FALSE(m.isTimed);
        EXPECT_EQ(m.goalsToWin, 3);
        EXPECT_EQ(m.rivalDifficulty, difficulty);
        ASSERT_TRUE(m.rivalFit);
        // Compared by pointer with the list taken in the constructor, because qm and its rivalList
        // are gone once the match scene has loaded.
        EXPECT_EQ(m.rivalFit.get(), offered[0]);
        EXPECT_FALSE(m.rivalStats);
        const auto saved = QuickMatchSettings::FromJson(savedKeys::quickMatchSettings.Get());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->rivalOutfitUid, offered[0]->uid);
        EXPECT_EQ(saved->mode, MatchMode::goals);
        EXPECT_EQ(saved->quantitative, 3);
        EXPECT_EQ(saved->difficulty, difficulty);
    }

    UIManager* nav = nullptr;
    // Same order as the customizer's rivalList, so offered[2] is the outfit that rivalIndex 2
    // shows. The pointers are not owned here.
    std::vector<RivalCustomizationScriptable*> offered;
    // Valid only while "Main" is loaded: read what is needed from it before pressing play.
    QuickMatchCustomizer* qm = nullptr;
};

TEST_F(QuickMatchScreenTest, TheRivalsAreTheQuickMatchOutfitsOnTemplatesInTheFilesOrder) {
    // This local hides the fixture's member of the same name: here the expected list comes from
    // the catalogue, so the screen's list is not compared with itself.
    const auto offered = RivalCatalogue::Shared().QuickMatchRivals();
    ASSERT_GE(offered.size(), 12u);
    // Fatal, since the loop below indexes both lists with one counter.
    ASSERT_EQ(qm->rivalList.size(), offered.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        ASSERT_TRUE(qm->rivalList[i]);
        EXPECT_EQ(qm->rivalList[i]->uid, offered[i]->uid);
        EXPECT_TRUE(qm->rivalList[i]->gameObject().IsTemplate());
    }
}

TEST_F(QuickMatchScreenTest, WithNothingSavedPlayStartsToThreeAgainstTheFirstOutfitAndSavesThatRecord) {
    savedKeys::quickMatchSettings.Set("");
    Open();
    EXPECT_EQ(Shown("QuantitativeTxt"), "3") << "the screen shows what play gives";
    EXPECT_EQ(Shown("DifficultyTxt"), "REGULAR");
    Click("PlayMatchBtn");
    ExpectDefaultMatch(RivalDifficulty::regular);
}

TEST_F(QuickMatchScreenTest, WithNothingSavedPlayUsesTheShownDifficulty) {
    savedKeys::quickMatchSettings.Set("");
    Open();
    // One step from the default, regular to slowButGreat, made without opening the editing panel
    // or saving, so play has to take the difficulty from the screen and not from a record.
    qm->NextDifficulty();
    qm->PlayMatchWithSettings();
    ExpectDefaultMatch(RivalDifficulty::slowButGreat);
}

TEST_F(QuickMatchScreenTest, TimeModeWithFourMinutesLastsTwoHundredFortySecondsAndKeepsFourGoals) {
    Open();
    Click("EditBtn");
    Click("TimeSide");
    // Three is within the limit for minutes, so changing the mode leaves the number alone.
    EXPECT_EQ(Shown("QuantitativeTxt"), "3");
    Click("NextNumberBtn");
    EXPECT_EQ(Shown("QuantitativeTxt"), "4");
    EXPECT_EQ(Shown("UnitTxt"), "MINUTOS");
    // Saving has to come before play, as edits left unsaved are dropped when the panel closes.
    Click("SaveBtn");
    EXPECT_EQ(world.Find("MatchSettingsUI"), nullptr) << "saving closes the editing panel";
    Click("PlayMatchBtn");
    const MatchSettings m = StoredMatch();
    EXPECT_TRUE(m.isTimed);
    // The one number feeds both fields: 4 gives 4 * 60 = 240 seconds, and goalsToWin is 4 as well
    // even though the match is timed.
    EXPECT_EQ(m.durationInSeconds, 240);
    EXPECT_EQ(m.goalsToWin, 4);
}

TEST_F(QuickMatchScreenTest, FifteenGoalsSwitchedToTimeClampToFiveAndStayFiveBackInGoals) {
    Open();
    Click("EditBtn");
    // From the default 3, twelve presses reach 15 and the other two change nothing. A click on the
    // disabled arrow must still count as a click, or Click would fail here.
    for (int i = 0; i < 14; ++i) Click("NextNumberBtn");  // the last presses meet the limit
    EXPECT_EQ(Shown("QuantitativeTxt"), "15");
    EXPECT_FALSE(qm->nextNumberBtn->interactable) << "the limit shows on the arrow";
    // Minutes stop at 5, so 15 is cut down to 5 on the switch.
    Click("TimeSide");
    EXPECT_EQ(Shown("QuantitativeTxt"), "5");
    EXPECT_EQ(qm->timeSide->gameObject().GetComponent<engine::Image>()->color, qm->selectedColor);
    EXPECT_EQ(qm->goalSide->gameObject().GetComponent<engine::Image>()->color, qm->mainColor);
    // The cut is not undone: the earlier 15 is not remembered when the mode returns to goals.
    Click("GoalsSide");
    EXPECT_EQ(Shown("QuantitativeTxt"), "5");
    // Four presses go from 5 to 1, and the last two must leave it at 1.
    for (int i = 0; i < 6; ++i) Click("LastNumberBtn");
    EXPECT_EQ(Shown("QuantitativeTxt"), "1");
}

TEST_F(QuickMatchScreenTest, DifficultyStopsAtTheFirstAndWrapsAfterTheLast) {
    Save("", RivalDifficulty::quickButBad, MatchMode::goals, 3);
    Open();
    EXPECT_EQ(Shown("DifficultyTxt"), "RÁPIDO PERO MALO");
    // "Last" steps back by one here. At the first difficulty it stays put, unlike the rival
    // arrows, which wrap both ways.
    qm->LastDifficulty();
    EXPECT_EQ(qm->selectedDifficulty, RivalDifficulty::quickButBad);
    Click("EditBtn");
    // Five steps lead from the first difficulty to the final one, RANDOM; the sixth press below
    // wraps to the start.
    for (int i = 0; i < 5; ++i) Click("NextDifficultyBtn");
    EXPECT_EQ(Shown("DifficultyTxt"), "RANDOM");
    Click("NextDifficultyBtn");
    EXPECT_EQ(Shown("DifficultyTxt"), "RÁPIDO PERO MALO");
}

TEST_F(QuickMatchScreenTest, RivalArrowsWrapAroundAndDressThePreviewAsTheShownOutfit) {
    Open();
    // The pointer is kept through all the arrow clicks, so the test relies on the same figure
    // being dressed again and not replaced by another.
    GameObject* figure = qm->previewPlayers[0].get();
    ASSERT_NE(figure, nullptr);
    // Dressed by the inventory for the booth's cameras, which see only the layer "UI".
    auto worn = [&] { return Worn(*figure, engine::Layers::kUI); };
    const std::string first = Shown("RivalName");
    const auto firstLook = worn();
    EXPECT_FALSE(firstLook.empty());
    Click("EditBtn");
    Click("LastRivalBtn");
    // One step back from index 0 lands on size - 1, and the next step forward returns to 0.
    EXPECT_EQ(qm->rivalIndex, int(qm->rivalList.size()) - 1);
    EXPECT_EQ(Shown("RivalName"), UpperCase(RivalDisplayName(*qm->rivalList.back())));
    EXPECT_NE(worn(), firstLook);
    Click("NextRivalBtn");
    EXPECT_EQ(qm->rivalIndex, 0);
    EXPECT_EQ(Shown("RivalName"), first);
    EXPECT_EQ(first, "EL RAYO");
}

TEST_F(QuickMatchScreenTest, UnsavedEditsAreDroppedByCancelEscapeOrLeaving) {
    const std::string uid = qm->rivalList[2]->uid;
    Save(uid, RivalDifficulty::bad, MatchMode::time, 2);
    // Changes every saved value at once: rival 2 to 3, bad to regular, minutes to goals, and 2 to
    // 3. A value that was not restored would therefore show in expectSaved.
    const auto edit = [&] {
        Click("EditBtn");
        Click("NextRivalBtn");
        Click("NextDifficultyBtn");
        Click("GoalsSide");
        Click("NextNumberBtn");
        EXPECT_EQ(qm->rivalIndex, 3);
        EXPECT_EQ(Shown("DifficultyTxt"), "REGULAR");
    };
    const auto expectSaved = [&] {
        EXPECT_EQ(qm->rivalIndex, 2);
        EXPECT_EQ(Shown("DifficultyTxt"), "MALO");
        EXPECT_EQ(Shown("QuantitativeTxt"), "2");
        EXPECT_EQ(Shown("UnitTxt"), "MINUTOS");
        // The play button can be found again only if the editing panel has given way to the normal
        // view.
        EXPECT_NE(world.Find("PlayMatchBtn"), nullptr);
    };
    Open();
    expectSaved();

    edit();
    Click("CancelBtn");
    expectSaved();

    edit();
    driver.input().KeyDown(engine::Key::Escape);
    // The key is held for a frame so that the screen gets to see the press before it is released.
    Frames();
    driver.input().KeyUp(engine::Key::Escape);
    expectSaved();

    // Leaving the screen from the editing panel: the first back closes the panel, the second leaves.
    edit();
    Click("BackBtn");
    Click("BackBtn");
    EXPECT_EQ(world.Find("QuickMatchUI"), nullptr);
    EXPECT_NE(world.Find("MainMenu"), nullptr);
    Open();
    expectSaved();
    Click("PlayMatchBtn");
    const MatchSettings m = StoredMatch();
    EXPECT_EQ(m.rivalFit.get(), offered[2]);
    EXPECT_EQ(m.rivalDifficulty, RivalDifficulty::bad);
    // Two saved minutes, 2 * 60 seconds: the match is built from the record and not from the
    // dropped goals.
    EXPECT_EQ(m.durationInSeconds, 120);
    EXPECT_EQ(QuickMatchSettings::FromJson(savedKeys::quickMatchSettings.Get())->rivalOutfitUid, uid);
}

TEST_F(QuickMatchScreenTest, WithNothingSavedCancelEscapeAndLeavingStillDropTheEdits) {
    savedKeys::quickMatchSettings.Set("");
    Open();
    // All three ways run on one screen in turn, so each pass also starts from what the previous
    // one restored.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Click("EditBtn");
        Click("NextRivalBtn");
        Click("NextDifficultyBtn");
        Click("TimeSide");
        Click("NextNumberBtn");
        if (way == 0) {
            Click("CancelBtn");
        } else if (way == 1) {
            driver.input().KeyDown(engine::Key::Escape);
            Frames();
            driver.input().KeyUp(engine::Key::Escape);
        } else {
            nav->GoToMain();  // leaving some other way than back, then coming again
            Open();
        }
        EXPECT_FALSE(qm->IsEditing());
        EXPECT_EQ(qm->rivalIndex, 0);
        EXPECT_EQ(Shown("DifficultyTxt"), "REGULAR");
        EXPECT_EQ(Shown("QuantitativeTxt"), "3");
        EXPECT_EQ(Shown("UnitTxt"), "GOLES PARA GANAR");
    }
    // Dropping edits must not write a record of the defaults either; the key is left as it was.
    EXPECT_EQ(savedKeys::quickMatchSettings.Get(), "");
}

TEST_F(QuickMatchScreenTest, ADamagedRecordLogsAndFallsBackToTheDefaultMatch) {
    Open();
    // Three kinds of damage: text cut short, a list where an object belongs, and an object with a
    // word for its difficulty. The last must not be half used: REGULAR is expected, not the "goat"
    // it names.
    for (const char* damaged : {"{\"rivalOutfitUid\":", "[]", R"({"difficulty":"goat","mode":1})"}) {
        SCOPED_TRACE(damaged);
        savedKeys::quickMatchSettings.Set(damaged);
        // Made anew on each pass, so the count covers one load only, and exactly one error is
        // wanted per damaged record.
        engine::LogCapture log;
        qm->LoadSettings();
        // LoadSettings is called without reopening the screen, so the labels are refreshed by hand
        // before they are read.
        qm->UpdateAllUI();
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(Shown("QuantitativeTxt"), "3");
        EXPECT_EQ(Shown("UnitTxt"), "GOLES PARA GANAR");
        EXPECT_EQ(Shown("DifficultyTxt"), "REGULAR");
        EXPECT_EQ(qm->rivalIndex, 0);
    }
    Click("PlayMatchBtn");
    EXPECT_EQ(StoredMatch().goalsToWin, 3);
    EXPECT_TRUE(QuickMatchSettings::FromJson(savedKeys::quickMatchSettings.Get()))
        << "the default record took the damaged one's place";
}

TEST_F(QuickMatchScreenTest, AnUnknownOutfitKeepsTheShownOneAndPlaysTheFirst) {
    Save("rival_nobody", RivalDifficulty::goat, MatchMode::goals, 5);
    Open();
    EXPECT_EQ(qm->rivalIndex, 0);
    // Moved away from 0 so that keeping the shown outfit can be told apart from falling back to
    // the first.
    qm->rivalIndex = 4;
    qm->LoadSettings();
    EXPECT_EQ(qm->rivalIndex, 4) << "no outfit has the saved uid: the shown one stays";
    Click("PlayMatchBtn");
    const MatchSettings m = StoredMatch();
    // Play looks the outfit up by the saved uid and not by rivalIndex: 4 is shown, yet the first
    // is played. The record's goals and difficulty still hold.
    EXPECT_EQ(m.rivalFit.get(), offered[0]);
    EXPECT_EQ(m.goalsToWin, 5);
    EXPECT_EQ(m.rivalDifficulty, RivalDifficulty::goat);
}

TEST_F(QuickMatchScreenTest, TheStoredOutfitResolvesOnlyToTheRivalTemplate) {
    Save(qm->rivalList[1]->uid, RivalDifficulty::regular, MatchMode::goals, 3);
    // A live figure wearing an outfit with the same uid must never be what the match dresses from.
    GameObject& impostor = world.CreateGameObject("Impostor");
    impostor.AddComponent<RivalCustomizationScriptable>().uid = qm->rivalList[1]->uid;
    impostor.DontDestroyOnLoad();  // still live when the match scene has loaded
    Open();
    Click("PlayMatchBtn");
    const std::string stored = savedKeys::matchSettings.Get();
    const MatchSettings m = StoredMatch();
    ASSERT_TRUE(m.rivalFit);
    EXPECT_TRUE(m.rivalFit->gameObject().IsTemplate());
    EXPECT_EQ(m.rivalFit.get(), offered[1]);
    // The same text pointing at the live outfit reads as none, with a line.
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(stored, j));
    // Only the id is swapped, so the rest of the text still parses: the match comes back whole
    // with just its outfit empty.
    j["rivalFit"]["instanceID"] = impostor.GetComponent<RivalCustomizationScriptable>()->GetInstanceID();
    engine::LogCapture log;
    const auto tampered = MatchSettings::FromJson(engine::DumpJson(j));
    ASSERT_TRUE(tampered);
    EXPECT_FALSE(tampered->rivalFit);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(QuickMatchScreenTest, ThePlayersFigureWearsTheSavedLookAndIsRebuiltOnlyWhenItChanges) {
    Open();
    // A Ref and not a bare pointer, because it tests false once the figure is destroyed, which is
    // checked further down.
    const engine::Ref<GameObject> first = qm->spawnedPlayer;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().parent(), qm->playerHolder.get());
    EXPECT_EQ(qm->playerOutfit, "light/") << "a fresh installation wears only its skin colour";
    EXPECT_TRUE(Worn(*first, engine::Layers::kUI).empty());
    const engine::Vec3 firstAt = first->transform().position();
    Click("BackBtn");
    Open();
    EXPECT_EQ(qm->spawnedPlayer.get(), first.get()) << "same equipment, same figure";

    // Written while the screen is open; the figure follows only when the screen is opened again
    // and finds a different outfit text.
    savedKeys::Equipped(ObjectCategory::head).Set("crown");
    savedKeys::Equipped(ObjectCategory::chest).Set("shirt-gold-sash");
    Click("BackBtn");
    Open();
    ASSERT_TRUE(qm->spawnedPlayer);
    EXPECT_FALSE(first) << "the old figure is destroyed";
    // The text joins the equipped pieces and the skin colour, each ended by a slash; comparing it
    // tells whether the figure must be rebuilt.
    EXPECT_EQ(qm->playerOutfit, "crown/shirt-gold-sash/light/");
    EXPECT_EQ(Worn(*qm->spawnedPlayer, engine::Layers::kUI), (std::vector<std::string>{"Shirt", "HeadPiece"}))
        << "the crown and the shirt";
    EXPECT_EQ(qm->spawnedPlayer->transform().parent(), qm->playerHolder.get());
    EXPECT_EQ(qm->spawnedPlayer->transform().position(), firstAt);
    // A single child shows that the old figure left the holder and the new one was not added
    // beside it.
    EXPECT_EQ(qm->playerHolder->Children().size(), 1u);
}

TEST_F(QuickMatchScreenTest, ItIsARoomScreenThatHidesTheMenuAndItsFootballerAndBackShowsThem) {
    // Fetched while the menu still shows it, and the pointer kept, since its active state is read
    // after it has been hidden.
    GameObject* footballer = world.Find("MenuPlayer");
    ASSERT_NE(footballer, nullptr);
    auto* cam = world.FindWithTag("MainCamera")->GetComponent<MainSceneCameraController>();
    Open();
    GameObject* screen = world.Find("QuickMatchUI");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->transform().parent(), nullptr);
    EXPECT_EQ(screen->transform().parent()->gameObject().name, "Canvas3D");
    EXPECT_NE(world.Find("QuickMatchHud"), nullptr) << "its face shows with it";
    EXPECT_EQ(world.Find("MainMenu"), nullptr);
    EXPECT_FALSE(footballer->activeSelf());
    EXPECT_EQ(cam->desiredPos, cam->behindPlayer);
    EXPECT_NE(world.Find("QuickMatchBooth"), nullptr) << "the previews draw while the screen shows";
    driver.input().GamepadButtonChanged(engine::GamepadButton::B, true);
    Frames();
    driver.input().GamepadButtonChanged(engine::GamepadButton::B, false);
    EXPECT_EQ(world.Find("QuickMatchUI"), nullptr);
    EXPECT_EQ(world.Find("QuickMatchHud"), nullptr);
    EXPECT_NE(world.Find("MainMenu"), nullptr);
    EXPECT_TRUE(footballer->activeSelf());
    EXPECT_EQ(cam->desiredPos, cam->mainPos);
    EXPECT_EQ(world.Find("QuickMatchBooth"), nullptr);
}

}  // namespace
}  // namespace game::test
