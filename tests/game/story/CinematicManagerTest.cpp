// The cinematic player headless: the opening fade from black, the delayed message, the pan, the
// mirrored first character, the match at the end, and a question's right and three wrong outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/match/MatchScriptable.h"
#include "game/story/CinematicCatalogue.h"
#include "game/story/CinematicManager.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Builds a part with no question, character images or pan; a test that needs one sets it on the
// result. A delay of 0 shows the message without a wait of its own.
CinematicPart Panel(std::string message, float messageDelay = 0.f) {
    CinematicPart p;
    p.message = std::move(message);
    p.backgroundImg = "barrio";
    p.messageDelay = messageDelay;
    return p;
}

// The right answer is fixed at index 0, so answering 1 is the wrong choice, and only what follows
// a wrong answer varies between callers.
QuestionScriptable Question(PostWrongAction after) {
    QuestionScriptable q;
    q.question = "¿Sí o no?";
    q.answers = {"Sí", "No"};
    q.rightAnswer = 0;
    q.messageAfterWrong = "¡Pues no!";
    q.postWrongAction = after;
    return q;
}

// Builds the screen by hand under the test canvas and gives the manager its parts. Tests then
// drive the manager through PlayCinematic, ContinueAction and AnswerSelected, move time with Run,
// and read the result back from the same objects.
class CinematicManagerTest : public testing::MenuWorldTest {
protected:
    CinematicManagerTest() {
        // The scene builder is empty, so whatever a test finds in "Playfield" after the load was
        // put there by the manager and not by the scene.
        world.RegisterScene("Playfield", [](engine::World&) {});
        engine::Transform& c = Canvas().transform();
        screen = &engine::CreateUiElement(world, "CinematicUI", c).gameObject();
        auto& s = screen->transform();
        bg = &engine::CreateUiImage(world, "Background", s, {2000.f, 1000.f});
        items = &engine::CreateUiElement(world, "ImgItems", s);
        // The template sits beside the holder, not inside it, so the holder's child count is
        // exactly the number of characters shown.
        item = &engine::CreateUiImage(world, "ImgItem", s, {100.f, 100.f}).gameObject();
        item->SetActive(false);
        box = &engine::CreateUiElement(world, "MessageBox", s).gameObject();
        message = &engine::CreateUiText(world, "MessageTxt", box->transform(), "");
        question = &engine::CreateUiElement(world, "QuestionBox", s).gameObject();
        // These texts, and the ones under WrongAnswerUI, are not handed to the manager below. The
        // tests read them through its own fields (questionTxt, answer2Txt, waMessage,
        // waContinueBtn), so it has to find them under the boxes it is given.
        engine::CreateUiText(world, "QuestionTxt", question->transform(), "");
        engine::CreateUiText(world, "Answer1", question->transform(), "");
        engine::CreateUiText(world, "Answer2", question->transform(), "");
        wrong = &engine::CreateUiElement(world, "WrongAnswerUI", s).gameObject();
        engine::CreateUiText(world, "MessageTxt", wrong->transform(), "");
        engine::CreateUiButton(world, "ContinueBtn", wrong->transform(), "SEGUIR");
        // Starts transparent and inactive, so an opaque, active fader right after PlayCinematic
        // can only be the manager's doing.
        fader =
            &engine::CreateUiImage(world, "Fader", s, {10.f, 10.f}, engine::Color::Black().WithAlpha(0.f));
        fader->gameObject().SetActive(false);
        screen->SetActive(false);

        GameObject& manager = world.CreateGameObject("Manager");
        cm = &manager.AddComponent<CinematicManager>();
        cm->cinematicUI = screen;
        cm->cinematicBackground = bg;
        cm->imgItemsHolder = items;
        cm->imgItemTemplate = item;
        cm->cinematicMessageBox = box;
        cm->cinematicMessage = message;
        cm->cinematicQuestionBox = question;
        cm->fader = &fader->gameObject();
        cm->waScreen = wrong;
        cm->goToMain = [this] { ++wentToMain; };
        // Called by hand once every reference above is set; the frame after it lets the world
        // settle before a test begins.
        cm->Awake();
        Frames(1);
    }
    [[nodiscard]] engine::RectTransform& BgRect() const { return *engine::AsRect(bg->transform()); }
    // Goes through the button's click event rather than a manager method, so the test fails if the
    // button was never wired up.
    void PressWrongAnswerContinue() { cm->waContinueBtn->onClick.Invoke(); }

    GameObject* screen = nullptr;
    engine::Image* bg = nullptr;
    engine::RectTransform* items = nullptr;
    GameObject* item = nullptr;
    GameObject* box = nullptr;
    engine::Text* message = nullptr;
    GameObject* question = nullptr;
    GameObject* wrong = nullptr;
    engine::Image* fader = nullptr;
    CinematicManager* cm = nullptr;
    // A counter rather than a flag, so leaving for the main menu twice would show as 2.
    int wentToMain = 0;
};

// The checks fall at 0.5, 1.1 and 1.6 seconds. The message has a delay of 1.5 and is up at 1.6, so
// its delay runs alongside the one-second fade; counted from the end of the fade it would appear
// only at 2.5.
TEST_F(CinematicManagerTest, OnePanelWithAMatchOpensFromBlackShowsItsMessageLateAndContinuesIntoTheMatch) {
    CinematicScriptable c;
    c.parts = {Panel("Hola", 1.5f)};
    // Filled by position, so the order of the fields matters: the 4 comes back below as
    // goalsToWin, the 1 as aiStartGoals and "leo" as storyId.
    c.match = CinematicMatch{"rival_vikingo", 4, 0, 1, false, 60, "", MatchType::storyMatch, "leo"};
    cm->PlayCinematic(c);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(fader->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fader->color.a, 1.f);  // opaque at once
    Run(0.5);
    EXPECT_GT(fader->color.a, 0.f);
    EXPECT_LT(fader->color.a, 1.f);
    EXPECT_FALSE(box->activeSelf());
    Run(0.6);
    EXPECT_FALSE(fader->gameObject().activeSelf());  // the fade took one second
    EXPECT_FALSE(box->activeSelf());
    Run(0.5);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(message->text, "Hola");

    cm->ContinueAction();
    // Continuing only requests the scene; the load is carried out in the next frame, hence the
    // Frames(1) before the scene name is checked.
    EXPECT_TRUE(world.IsSceneLoadPending());
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Playfield");
    GameObject* carrier = world.Find("MatchScriptable");
    ASSERT_NE(carrier, nullptr);
    const MatchScriptable* def = carrier->GetComponent<MatchScriptable>();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->goalsToWin, 4);
    EXPECT_EQ(def->aiStartGoals, 1);
    EXPECT_EQ(def->matchType, MatchType::storyMatch);
    EXPECT_EQ(def->storyId, "leo");
    EXPECT_TRUE(def->rival);
    // A cinematic with a match leaves through the scene load alone; goToMain is for those without
    // one.
    EXPECT_EQ(wentToMain, 0);
}

// Elapsed time is 1.05, 2.05 and then 3.25 seconds. With a one-second fade and a two-second pan,
// those points are just past the fade, about halfway through the pan, and past its end at 3.0.
TEST_F(CinematicManagerTest, ThreeCharactersOnlyTheFirstIsMirroredAndThePanPlaysAfterTheFade) {
    CinematicScriptable c;
    CinematicPart p = Panel("Tres");
    p.imgItems = {"leo", "abuela", "vikingo"};
    p.anim = CinematicAnimation::leftToRight;
    p.animDuration = 2.f;
    c.parts = {p};
    cm->PlayCinematic(c);
    // Asserted rather than expected because the next lines index the children.
    ASSERT_EQ(items->Children().size(), 3u);
    EXPECT_FLOAT_EQ(items->Children()[0]->localScale().x, -1.f);
    EXPECT_FLOAT_EQ(items->Children()[1]->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(items->Children()[2]->localScale().x, 1.f);
    // Position and scale are set inside PlayCinematic, before any frame has run, so the fade never
    // uncovers a background that is not yet in place.
    EXPECT_FLOAT_EQ(BgRect().anchoredPosition().x, cm->leftLimit);
    EXPECT_FLOAT_EQ(BgRect().localScale().x, 1.25f);
    Run(1.05);  // the fade; the pan starts after it
    Run(1.0);
    const float mid = BgRect().anchoredPosition().x;
    // leftLimit is the larger x: a leftToRight pan moves the background towards smaller x values.
    EXPECT_LT(mid, cm->leftLimit);
    EXPECT_GT(mid, cm->rightLimit);
    Run(1.2);
    EXPECT_FLOAT_EQ(BgRect().anchoredPosition().x, cm->rightLimit);
    cm->ContinueAction();  // no match: back to the main menu
    EXPECT_EQ(wentToMain, 1);
    EXPECT_FALSE(screen->activeSelf());
}

// Each case plays the same three panels, with the question on the middle one (index 1), and
// compares the panel reached after answering: 2 goes on, 1 repeats the part, 0 starts over.
TEST_F(CinematicManagerTest, ARightAnswerGoesOnAndEachWrongAnswerDoesWhatItsQuestionSays) {
    struct Case {
        const char* what;
        std::optional<PostWrongAction> wrongThen;  // none: the right answer
        int panelAfter;                            // -1: the cinematic ended
        bool questionAgain;
        bool crossfade;
    };
    const std::vector<Case> cases{
        {"right answer", std::nullopt, 2, false, true},
        {"repeatPart", PostWrongAction::repeatPart, 1, true, true},
        {"repeatCinematic", PostWrongAction::repeatCinematic, 0, false, true},
        {"justContinue", PostWrongAction::justContinue, 2, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CinematicScriptable c;
        CinematicPart asks = Panel("Pregunta");
        // The right-answer case still needs a wrong action, so it gets repeatPart. Were that
        // applied by mistake, the part would stay at 1 instead of moving to 2.
        asks.question = Question(k.wrongThen.value_or(PostWrongAction::repeatPart));
        c.parts = {Panel("Uno"), asks, Panel("Tres")};
        // One manager serves all cases and each stops partway through a cinematic, so its state is
        // cleared before the next one plays.
        cm->ResetVariables();
        cm->PlayCinematic(c);
        // The opening only fades in, which takes one second. Later changes fade to black and back,
        // so they are given 2.1 seconds.
        Run(1.1);
        cm->ContinueAction();  // to panel 1
        // The index moves as soon as ContinueAction is called, before the crossfade has run.
        EXPECT_EQ(cm->curPart, 1);
        Run(2.1);
        // On a panel with a question the same button opens the question in place of the message;
        // the part does not advance until it is answered.
        cm->ContinueAction();  // asks
        EXPECT_TRUE(question->activeSelf());
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(cm->questionTxt->text, "¿Sí o no?");
        EXPECT_EQ(cm->answer2Txt->text, "No");
        if (!k.wrongThen) {
            cm->AnswerSelected(0);
        } else {
            cm->AnswerSelected(1);
            EXPECT_TRUE(wrong->activeSelf());
            EXPECT_EQ(cm->waMessage->text, "¡Pues no!");
            PressWrongAnswerContinue();
        }
        EXPECT_EQ(cm->curPart, k.panelAfter);
        EXPECT_FALSE(wrong->activeSelf());
        // Every change after the opening one goes through black: the fader shows, not yet opaque.
        EXPECT_EQ(fader->gameObject().activeSelf(), k.crossfade);
        EXPECT_LT(fader->color.a, 1.f);
        Run(2.1);
        EXPECT_FALSE(fader->gameObject().activeSelf());
        // Repeating the part brings back its message first; the question opens again only on the
        // next continue.
        if (k.panelAfter == 1) {
            cm->ContinueAction();
            EXPECT_EQ(question->activeSelf(), k.questionAgain);
        }
        // Back at panel 0, so it takes one continue to reach panel 1 and, after the crossfade,
        // another to open its question.
        if (k.panelAfter == 0) {  // the question can be asked again on the way through
            cm->ContinueAction();
            Run(2.1);
            cm->ContinueAction();
            EXPECT_TRUE(question->activeSelf());
        }
    }
}

// With no part to show, PlayCinematic itself ends the cinematic: the main menu is requested and
// the screen is hidden without a single frame passing.
TEST_F(CinematicManagerTest, ACinematicWithoutPanelsEndsAtOnce) {
    cm->PlayCinematic(CinematicScriptable{});
    EXPECT_EQ(wentToMain, 1);
    EXPECT_FALSE(screen->activeSelf());
}

}  // namespace
}  // namespace game
