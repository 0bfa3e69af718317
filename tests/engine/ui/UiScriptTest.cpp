// UI scripts: the parser over a table of good and bad lines, and the runner over a small interface
// stepped at a fixed 60 frames a second.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiScript.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;
using Kind = UiScriptStep::Kind;
using Subject = UiScriptStep::Subject;

TEST(UiScriptParser, ReadsEveryStep) {
    struct Case {
        const char* line;
        Kind kind;
        // Steps that have no subject, such as press, wait and quit, leave it at Screen.
        Subject subject;
        const char* argument;
        // True only for a press whose argument is quoted; a bare argument is a path. Quotes in
        // waitfor and expect merely allow spaces and do not set it.
        bool isLabel;
        // The length of a wait, or the time-out of a press or waitfor, which falls back to a
        // constant when the line gives none. Other steps leave it at 0.
        double seconds;
    };
    const Case cases[] = {
        {"press \"JUGAR\"", Kind::Press, Subject::Screen, "JUGAR", true, kUiScriptPressTimeout},
        {"  press   Canvas/MainMenu/PlayBtn  2.5 ", Kind::Press, Subject::Screen, "Canvas/MainMenu/PlayBtn",
         false, 2.5},
        {"press \"¡SÍ, \\\"CLARO\\\"!\"", Kind::Press, Subject::Screen, "¡SÍ, \"CLARO\"!", true,
         kUiScriptPressTimeout},
        {"wait 1.5", Kind::Wait, Subject::Screen, "", false, 1.5},
        {"wait 0", Kind::Wait, Subject::Screen, "", false, 0.0},
        {"waitfor screen MatchUI", Kind::WaitFor, Subject::Screen, "MatchUI", false, kUiScriptWaitTimeout},
        {"waitfor text \"¡GOL!\" 3", Kind::WaitFor, Subject::Text, "¡GOL!", false, 3.0},
        {"waitfor notext \"CARGANDO\" 0.5 # comment", Kind::WaitFor, Subject::NoText, "CARGANDO", false, 0.5},
        {"waitfor noscreen Canvas/Fader", Kind::WaitFor, Subject::NoScreen, "Canvas/Fader", false,
         kUiScriptWaitTimeout},
        {"expect screen \"Main Menu\"", Kind::Expect, Subject::Screen, "Main Menu", false, 0.0},
        {"expect text \"0-0\"", Kind::Expect, Subject::Text, "0-0", false, 0.0},
        {"expect notext \"#1\"", Kind::Expect, Subject::NoText, "#1", false, 0.0},
        {"waitfor label \"100\" 30", Kind::WaitFor, Subject::Label, "100", false, 30.0},
        {"expect nolabel \"0\"", Kind::Expect, Subject::NoLabel, "0", false, 0.0},
        {"screenshot docs/screenshots/menu.png", Kind::Screenshot, Subject::Screen,
         "docs/screenshots/menu.png", false, 0.0},
        {"quit\r", Kind::Quit, Subject::Screen, "", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UiScript s = ParseUiScript(c.line, "t.uis");
        // The streamed part is evaluated only when the check fails, which is when errors[0]
        // exists.
        ASSERT_TRUE(s.errors.empty()) << s.errors[0].why;
        ASSERT_EQ(s.steps.size(), 1u);
        const UiScriptStep& step = s.steps[0];
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.subject, c.subject);
        EXPECT_EQ(step.argument, c.argument);
        EXPECT_EQ(step.isLabel, c.isLabel);
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.line, 1);
    }
    // A key step fills one of the two fields and leaves the other at its unset value, Key::Unknown
    // or GamepadButton::Count. Names beginning with Pad go to the gamepad.
    const struct {
        const char* line;
        Key key;
        GamepadButton pad;
    } keys[] = {{"key Escape", Key::Escape, GamepadButton::Count},
                {"key Enter", Key::Enter, GamepadButton::Count},
                {"key Left", Key::Left, GamepadButton::Count},
                {"key PadA", Key::Unknown, GamepadButton::A},
                {"key PadB", Key::Unknown, GamepadButton::B},
                {"key PadUp", Key::Unknown, GamepadButton::DpadUp},
                {"key PadDpadRight", Key::Unknown, GamepadButton::DpadRight}};
    for (const auto& k : keys) {
        UiScript s = ParseUiScript(k.line);
        ASSERT_EQ(s.steps.size(), 1u) << k.line;
        EXPECT_EQ(s.steps[0].key, k.key) << k.line;
        EXPECT_EQ(s.steps[0].pad, k.pad) << k.line;
    }
}

// All the bad lines go into one script, which shows that an error does not stop the parser. Step
// names are case-sensitive, numbers must be whole words that are finite and not negative, and
// quotes are refused where a bare word is expected.
TEST(UiScriptParser, ReportsEveryBadLineWithItsNumber) {
    const struct {
        const char* line;
        const char* why;  // a part of the reason
    } cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"Press \"JUGAR\"", "unknown step 'Press'"},
        {"press", "press takes a button"},
        {"press \"\"", "press takes a button"},
        {"press \"A\" \"B\"", "not a time-out"},
        {"press A 1 2", "press takes a button"},
        {"press \"JUGAR", "not closed"},
        {"press \"JUGAR\"x", "followed by a space"},
        {"wait", "wait takes one number"},
        {"wait -1", "wait takes one number"},
        {"wait 1.5s", "wait takes one number"},
        {"wait nan", "wait takes one number"},
        {"wait \"2\"", "wait takes one number"},
        {"wait 1 2", "wait takes one number"},
        {"waitfor screen", "waitfor takes"},
        {"waitfor window Main", "'window' is not screen"},
        {"waitfor text \"X\" soon", "not a time-out"},
        {"waitfor screen A 1 2", "waitfor takes"},
        {"expect text \"X\" 3", "expect takes"},
        {"expect text \"\"", "non-empty text"},
        {"expect \"text\" X", "expect takes"},
        {"key", "key takes"},
        {"key Esc", "unknown key 'Esc'"},
        {"key PadZ", "unknown key 'PadZ'"},
        {"key \"Enter\"", "key takes"},
        {"screenshot", "screenshot takes"},
        {"quit now", "quit takes nothing"},
        {"\"press\" A", "starts with a step"},
    };
    // These two lines give no error but still count, so case i stands on line i + 3, counting from
    // 1.
    std::string text = "# a script of bad lines\n\n";
    for (const auto& c : cases) text += std::string(c.line) + "\n";
    text += "quit\n";
    UiScript s = ParseUiScript(text, "bad.uis");
    // One error for each bad line, no more, is what lets the loop below pair errors with cases by
    // index.
    ASSERT_EQ(s.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(s.errors[i].line, int(i) + 3);
        EXPECT_NE(s.errors[i].why.find(cases[i].why), std::string::npos) << s.errors[i].why;
    }
    ASSERT_EQ(s.steps.size(), 1u) << "the good lines are still read";
    EXPECT_EQ(s.steps[0].line, int(std::size(cases)) + 3);
    // A file that cannot be read comes back as an error in the script, just like a bad line.
    EXPECT_EQ(LoadUiScript("/nonexistent/x.uis").errors.size(), 1u);
}

namespace {

/// A menu with a play button that opens a screen after a press, and a dialog over it.
struct ScriptWorld {
    UiTestWorld w;
    std::ostringstream report;
    // Stays -1 until finish is called, so a run that uses up its frames cannot be mistaken for a
    // pass or a failure.
    int exitCode = -1;
    // finishes is a count and not a flag, so that a second call to finish would show.
    int plays = 0, finishes = 0;
    std::vector<std::string> shots;
    // Set it before Run; it decides whether the host has a screenshot function at all.
    bool canShoot = false;
    // menu and game are references made from the world, so they must stay declared after it.
    RectTransform& menu;
    RectTransform& game;

    ScriptWorld()
        : menu(CreateUiElement(w.world, "Menu", w.root(), {1920, 1080})),
          game(CreateUiElement(w.world, "Game", w.root(), {1920, 1080})) {
        Button& play = CreateUiButton(w.world, "PlayBtn", menu, "JUGAR");
        AsRect(play.transform())->SetAnchoredPosition({-300, 0});
        // The press is visible in two ways, the count and the change of screen, so a script can
        // check it with expect and a test with plays.
        play.onClick.AddListener([this] {
            ++plays;
            menu.gameObject().SetActive(false);
            game.gameObject().SetActive(true);
        });
        Button& other = CreateUiButton(w.world, "OtherBtn", menu, "OTRO");
        AsRect(other.transform())->SetAnchoredPosition({300, 0});
        CreateUiText(w.world, "Score", game, "0-0");
        // Switched off only after its text has been added, so the run starts with the menu alone
        // on show.
        game.gameObject().SetActive(false);
    }
    // Parses the text, adds a runner to the world and steps until it finishes or maxFrames is
    // reached; 2000 frames are about 33 seconds. The callbacks hold this object's address, so it
    // must outlive the runner.
    int Run(const std::string& text, int maxFrames = 2000) {
        UiScriptHost host;
        host.report = &report;
        host.finish = [this](int code) {
            exitCode = code;
            ++finishes;
        };
        if (canShoot)
            host.screenshot = [this](const std::string& file, std::function<void(bool)> done) {
                shots.push_back(file);
                // Answers at once, inside the call. Any name that does not end in .png plays the
                // part of a file that could not be written.
                done(file.ends_with(".png"));
            };
        UiScript script = ParseUiScript(text, "t.uis");
        EXPECT_TRUE(script.errors.empty());
        auto& runner = w.world.AddSubsystem<UiScriptRunner>(w.world, std::move(script), std::move(host));
        for (int i = 0; i < maxFrames && !runner.isFinished(); ++i) w.Step();
        return exitCode;
    }
};

}  // namespace

// text matches a part of a shown string and label the whole of it: JUG is found in JUGAR, but "0-"
// is not a label while 0-0 is shown. Screens are found by name or by path.
TEST(UiScriptRunner, PressesByLabelAndPathWaitsAndChecksScreensAndTexts) {
    ScriptWorld s;
    EXPECT_EQ(s.Run("expect screen Menu\n"
                    "expect text \"JUG\"\n"
                    "expect noscreen Game\n"
                    "press \"JUGAR\"\n"
                    "expect screen Canvas/Game\n"
                    "expect notext \"JUGAR\"\n"
                    "expect text \"0-0\"\n"
                    "expect label \"0-0\"\n"
                    "expect nolabel \"0-\"\n"),
              0)
        << s.report.str();
    EXPECT_EQ(s.plays, 1);
    EXPECT_EQ(s.finishes, 1);
    // A run that passes writes nothing to the report.
    EXPECT_EQ(s.report.str(), "");
}

// A failure gives exit code 1 and one line with file, line number, step and reason. The step is
// quoted without its comment. expect fails at once, while waitfor and press add the time they
// waited, except where the target is shown but is no button.
TEST(UiScriptRunner, AFailingStepReportsFileLineStepAndWhy) {
    const struct {
        const char* script;
        const char* report;
    } cases[] = {
        {"expect text \"NADA\"", "script t.uis:1: expect text \"NADA\": no shown text contains \"NADA\"\n"},
        {"expect label \"0\"", "script t.uis:1: expect label \"0\": no shown text is \"0\"\n"},
        {"# first\nexpect screen Game # why not",
         "script t.uis:2: expect screen Game: 'Game' is not shown\n"},
        {"waitfor screen Game 0.5",
         "script t.uis:1: waitfor screen Game 0.5: 'Game' is not shown after 0.5 s\n"},
        {"press \"NADA\" 0.1",
         "script t.uis:1: press \"NADA\" 0.1: no shown button is labelled \"NADA\" after 0.1 s\n"},
        {"press Canvas/Menu 0", "script t.uis:1: press Canvas/Menu 0: 'Canvas/Menu' is not a button\n"},
        {"press Canvas/Game/X 0",
         "script t.uis:1: press Canvas/Game/X 0: 'Canvas/Game/X' is not shown after 0 s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptWorld s;
        EXPECT_EQ(s.Run(c.script), 1);
        EXPECT_EQ(s.report.str(), c.report);
        // The play button must stay untouched whatever the script got wrong.
        EXPECT_EQ(s.plays, 0);
    }
}

// First the length of a wait in frames, then a waitfor that succeeds part of the way through its
// time-out.
TEST(UiScriptRunner, WaitsCountTheRunsClock) {
    ScriptWorld s;
    const uint64_t first = Time::frameCount();
    // quit ends the run with 0 before the expect after it, which would have failed.
    EXPECT_EQ(s.Run("wait 1.5\nquit\nexpect text \"NEVER\""), 0);
    EXPECT_EQ(Time::frameCount() - first, 91u) << "90 frames of 1/60 s, then quit in the next";
    ScriptWorld late;
    // The click makes the game screen active, but at alpha 0 it does not count as shown, so the
    // opening expect noscreen holds.
    late.game.gameObject().AddComponent<CanvasGroup>().alpha = 0.f;
    late.w.driver.Click("PlayBtn");
    // The screen fades in after 0.5 s: waitfor takes it then.
    late.w.world.StartRoutine(nullptr, [](CanvasGroup* g) -> Routine {
        co_await WaitRealSeconds{0.5f};
        g->alpha = 1.f;
    }(late.game.gameObject().GetComponent<CanvasGroup>()));
    EXPECT_EQ(late.Run("expect noscreen Game\nwaitfor screen Game 1\nexpect text \"0-0\""), 0)
        << late.report.str();
}

// A press finds the button by its label or path and then refuses if the pointer could not reach
// it. The two worlds tell the reasons apart: an open Modal is named as a dialog, a plain image in
// front as a cover.
TEST(UiScriptRunner, PressGoesThroughThePointerAndIsRefusedUnderADialog) {
    ScriptWorld s;
    Image& dialog = CreateUiImage(s.w.world, "Dialog", s.w.root(), {1920, 1080}, Color(0, 0, 0, 0.5f));
    dialog.gameObject().AddComponent<Modal>();
    Button& ok = CreateUiButton(s.w.world, "OkBtn", dialog.transform(), "OK");
    ok.onClick.AddListener([&] { dialog.gameObject().SetActive(false); });
    EXPECT_EQ(s.Run("press \"JUGAR\" 0.2"), 1);
    EXPECT_EQ(
        s.report.str(),
        "script t.uis:1: press \"JUGAR\" 0.2: 'PlayBtn' is under the open dialog 'Dialog' after 0.2 s\n");
    ScriptWorld t;
    Image& cover = CreateUiImage(t.w.world, "Cover", t.w.root(), {600, 600}, Color(0, 0, 0, 0.5f));
    // Moved to where ScriptWorld puts the play button, so that it hides that one.
    AsRect(cover.transform())->SetAnchoredPosition({-300, 0});
    EXPECT_EQ(t.Run("press Canvas/Menu/PlayBtn 0"), 1);
    EXPECT_EQ(t.report.str(),
              "script t.uis:1: press Canvas/Menu/PlayBtn 0: 'PlayBtn' is covered by 'Cover' after 0 s\n");
    EXPECT_EQ(t.plays, 0);
}

// Escape and PadB both arrive as a back. After the two Rights, Enter lands on OtherBtn and leaves
// the menu up; Left then returns to PlayBtn, where PadA opens the game.
TEST(UiScriptRunner, KeysTakeTheSamePathAsRealOnes) {
    ScriptWorld s;
    int backs = 0;
    s.menu.gameObject().AddComponent<BackHandler>().onBack.AddListener([&] { ++backs; });
    // Writes into the same stream as the report, so the last check proves both that this button
    // was pressed exactly once and that no failure was reported.
    s.w.world.Find("OtherBtn")->GetComponent<Button>()->onClick.AddListener([&] { s.report << "other "; });
    EXPECT_EQ(s.Run("key Escape\nkey PadB\nkey Right\nkey Right\nkey Enter\nexpect screen Menu\n"
                    "key Left\nkey PadA\nexpect screen Game"),
              0)
        << s.report.str();
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(s.plays, 1);
    EXPECT_EQ(s.report.str(), "other ");
}

// Without a screenshot function the step is logged as skipped and the script goes on, so the same
// script can pass without a window. With one, a failed write ends the run with 1.
TEST(UiScriptRunner, ScreenshotsWaitForTheFrameOrAreSkippedHeadless) {
    ScriptWorld headless;
    // Must exist before the run, since the skip is told only to the log and not to the report.
    LogCapture log;
    EXPECT_EQ(headless.Run("screenshot a.png\nexpect screen Menu"), 0);
    EXPECT_TRUE(log.Contains("t.uis:1: screenshot a.png: skipped"));
    ScriptWorld windowed;
    windowed.canShoot = true;
    EXPECT_EQ(windowed.Run("screenshot a.png\nscreenshot b.jpg"), 1);
    // Both names reach the host: the failure comes from the answer to the second, not from a check
    // made beforehand.
    EXPECT_EQ(windowed.shots, (std::vector<std::string>{"a.png", "b.jpg"}));
    EXPECT_EQ(windowed.report.str(), "script t.uis:2: screenshot b.jpg: could not write b.jpg\n");
}
