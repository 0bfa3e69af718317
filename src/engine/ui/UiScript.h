#pragma once
// UI scripts: a small text language of interface steps, one per line, for tests and checks of every
// screen ("#" starts a comment; the language is described in docs/UI-SCRIPTS.md):
//
//   press "LABEL" [T]          press the shown button with that label (waits up to T s until it can)
//   press PATH [T]             press the button at an object name or path ("Canvas/MainMenu/PlayBtn")
//   wait S                     let S seconds of the run's clock pass
//   waitfor KIND ARG [T]       wait (up to T s, default 10) until KIND holds
//   expect KIND ARG            fail unless KIND holds now; KIND: screen, noscreen, text, notext
//   key NAME                   a key (Escape, Enter, Space, Left...) or a gamepad button (PadA, PadB,
//   PadUp...) screenshot FILE            a PNG of the frame (skipped with a log line when nothing is drawn)
//   quit                       end here, passed
//
// The runner is a world subsystem that takes steps at the start of frames, before input is routed,
// so its clicks and keys go through the same path as a person's. It knows nothing of the game.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Key.h"

namespace engine {

struct UiScriptStep {
    enum class Kind : uint8_t { Press, Wait, WaitFor, Expect, Key, Screenshot, Quit };
    /// What waitfor and expect look at: an object shown or not, a text shown or not (containing the
    /// argument, or a label: exactly it).
    enum class Subject : uint8_t { Screen, NoScreen, Text, NoText, Label, NoLabel };
    Kind kind = Kind::Quit;
    Subject subject = Subject::Screen;
    std::string argument;  // label, path, screen, text or file
    bool isLabel = false;  // press: by label (quoted) rather than by object name or path
    double seconds = 0.0;  // wait: its length; waitfor, press: the time-out
    Key key = Key::Unknown;
    GamepadButton pad = GamepadButton::Count;  // a gamepad button instead of a key
    int line = 0;
    std::string source;  // the step as written, without its comment

    bool operator==(const UiScriptStep&) const = default;
};

struct UiScriptError {
    int line = 0;
    std::string source;
    std::string why;
};

struct UiScript {
    std::string file;
    std::vector<UiScriptStep> steps;
    std::vector<UiScriptError> errors;  // a script with errors is not run
};

inline constexpr double kUiScriptWaitTimeout = 10.0;  // waitfor without a time-out
inline constexpr double kUiScriptPressTimeout = 5.0;  // press without a time-out

/// Parses a script's text; every malformed line is an error with its line number.
[[nodiscard]] UiScript ParseUiScript(std::string_view text, std::string file = "script");
/// Reads and parses a file; an unreadable file is one error at line 0.
[[nodiscard]] UiScript LoadUiScript(const std::string& path);

/// Active in its hierarchy, not being destroyed, and not faded out by a canvas group (alpha above 0).
[[nodiscard]] bool IsShown(const GameObject& o);
/// Whether an object of that name, or at that path, is shown.
[[nodiscard]] bool IsScreenShown(const World& world, std::string_view nameOrPath);
/// Whether a shown, enabled text with a visible colour contains text.
[[nodiscard]] bool IsTextShown(const World& world, std::string_view text);
/// Whether a shown, enabled text with a visible colour is exactly label (trimmed).
[[nodiscard]] bool IsLabelShown(const World& world, std::string_view label);

/// What the runner needs from the program around it.
struct UiScriptHost {
    /// Writes a picture of the frame being made and calls done(ok) once it is drawn. Empty when
    /// nothing is drawn (headless): screenshot steps are then skipped with a log line.
    std::function<void(const std::string& file, std::function<void(bool ok)> done)> screenshot;
    /// Called once when the script ends: 0 passed, 1 failed.
    std::function<void(int exitCode)> finish;
    /// Where a failing step is reported (standard error when null).
    std::ostream* report = nullptr;
};

class UiScriptRunner final : public Subsystem {
public:
    static constexpr int kPriority = -200;  // before input and the event system

    UiScriptRunner(World& world, UiScript script, UiScriptHost host);
    [[nodiscard]] int Priority() const override { return kPriority; }
    void OnFrameStart() override;

    [[nodiscard]] bool isFinished() const { return isDone; }
    /// 0 passed, 1 failed; meaningful once finished.
    [[nodiscard]] int exitCode() const { return code; }
    /// Fails the script at its current step (the run stopped before the script ended).
    void Abort(std::string_view why);

private:
    enum class Outcome : uint8_t { Next, NextFrame, Again, Fail, Quit };
    Outcome Take(const UiScriptStep& step, std::string& why);
    Outcome Press(const UiScriptStep& step, std::string& why);
    void Finish(int exitCode);
    void Fail(const UiScriptStep& step, std::string_view why);

    World& world;
    UiScript script;
    UiScriptHost host;
    size_t current = 0;
    bool isStepStarted = false;
    double stepStartedAt = 0.0;
    int shotState = 0;  // screenshot step: 0 not asked, 1 waiting, 2 written, 3 failed
    bool isDone = false;
    int code = 0;
};

}  // namespace engine
