/*
 * Parses a text of interface steps and plays it against a running world. Parsing turns each line
 * into a step or an error and carries on, so one pass reports every bad line. At the start of a
 * frame the runner takes the current step: it moves on, tries again next frame, or ends the
 * script. The queries for shown objects and texts serve both the conditions and the search for a
 * button, and presses and keys are fed to the input system rather than to the button itself.
 */
#include "engine/ui/UiScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// [SECTION] parsing

namespace {

struct Token {
    std::string text;
    bool isQuoted = false;
};

// The carriage return is trimmed too, so lines ending in CR LF read like plain ones. The result is
// a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Splits a line into words and quoted texts ("\"" and "\\" inside quotes); a "#" that starts a
/// word begins a comment. commentAt: where the comment starts (the line's length without one).
bool Tokenize(std::string_view line, std::vector<Token>& out, size_t& commentAt, std::string& why) {
    // Stays at the full length when no comment is found or the line is malformed.
    commentAt = line.size();
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // Seen only between words: in "a#b" the sign is part of the word, in "a #b" it starts a
        // comment.
        if (line[i] == '#') {
            commentAt = i;
            return true;
        }
        Token t;
        if (line[i] == '"') {
            t.isQuoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only an escaped quote or backslash loses its backslash; before another
                // character, as in \n, both characters are kept.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text += c;
            }
            if (!closed) {
                why = "a quoted text is not closed";
                return false;
            }
            // "A"B is refused, while "A"#note is accepted and the comment starts at the sign.
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                why = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !IsSpace(line[i])) t.text += line[i++];
        }
        // An empty quoted text is kept as an empty token and counts as an argument, so steps that
        // need text test for emptiness themselves.
        out.push_back(std::move(t));
    }
    return true;
}

// The whole word must be a finite number of 0 or more: "1.5" passes, while "1.5s" fails because
// strtod stops before the s. out is untouched on failure.
bool ParseSeconds(const Token& t, double& out) {
    if (t.isQuoted || t.text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(t.text.c_str(), &end);
    if (end != t.text.c_str() + t.text.size() || !std::isfinite(v) || v < 0.0) return false;
    out = v;
    return true;
}

/// A key by its engine name, or a gamepad button as "Pad" + its name ("PadUp" for the D-pad too).
bool ParseKey(std::string_view name, UiScriptStep& step) {
    // A name starting with Pad is looked up only as a gamepad button, never as a keyboard key.
    if (name.starts_with("Pad")) {
        std::string_view b = name.substr(3);
        if (b == "Up" || b == "Down" || b == "Left" || b == "Right") {
            // The script's short direction names are mapped to the D-pad's: PadUp looks up DpadUp.
            step.pad = GamepadButtonFromName(std::string("Dpad") + std::string(b));
            return true;
        }
        step.pad = GamepadButtonFromName(b);
        return step.pad != GamepadButton::Count;
    }
    step.key = KeyFromName(name);
    return step.key != Key::Unknown;
}

/// One step from its words; false and why when malformed.
bool ParseStep(const std::vector<Token>& w, UiScriptStep& s, std::string& why) {
    // Needs at least one token; ParseUiScript skips blank lines before it calls this.
    const std::string& verb = w[0].text;
    const size_t args = w.size() - 1;
    // Reads an optional time-out at word index at. For press "OK" 2 there are three words, so
    // index 2 is read and seconds becomes 2; without it the fallback stays.
    auto timeout = [&](size_t at, double fallback) {
        s.seconds = fallback;
        if (w.size() <= at) return true;
        if (ParseSeconds(w[at], s.seconds)) return true;
        why = "'" + w[at].text + "' is not a time-out in seconds";
        return false;
    };
    if (w[0].isQuoted) {
        why = "a line starts with a step, not a quoted text";
        return false;
    }
    if (verb == "press") {
        s.kind = UiScriptStep::Kind::Press;
        // The count is tested first, so w[1] is not touched when there is no argument.
        if (args < 1 || args > 2 || w[1].text.empty()) {
            why = "press takes a button: \"LABEL\" or an object path, and an optional time-out";
            return false;
        }
        s.argument = w[1].text;
        // The quotes alone choose the search: press "Play" looks for a label, press Play for an
        // object name or path.
        s.isLabel = w[1].isQuoted;
        return timeout(2, kUiScriptPressTimeout);
    }
    if (verb == "wait") {
        s.kind = UiScriptStep::Kind::Wait;
        if (args != 1 || !ParseSeconds(w[1], s.seconds)) {
            why = "wait takes one number of seconds (0 or more)";
            return false;
        }
        return true;
    }
    if (verb == "waitfor" || verb == "expect") {
        const bool isWait = verb == "waitfor";
        s.kind = isWait ? UiScriptStep::Kind::WaitFor : UiScriptStep::Kind::Expect;
        const size_t most = isWait ? 3 : 2;
        if (args < 2 || args > most || w[1].isQuoted) {
            why = verb +
                  " takes screen NAME, noscreen NAME, text \"TEXT\", notext \"TEXT\", label \"TEXT\" or "
                  "nolabel \"TEXT\"" +
                  (isWait ? " and an optional time-out" : "");
            return false;
        }
        const std::string& what = w[1].text;
        if (what == "screen")
            s.subject = UiScriptStep::Subject::Screen;
        else if (what == "noscreen")
            s.subject = UiScriptStep::Subject::NoScreen;
        else if (what == "text")
            s.subject = UiScriptStep::Subject::Text;
        else if (what == "notext")
            s.subject = UiScriptStep::Subject::NoText;
        else if (what == "label")
            s.subject = UiScriptStep::Subject::Label;
        else if (what == "nolabel")
            s.subject = UiScriptStep::Subject::NoLabel;
        else {
            why = "'" + what + "' is not screen, noscreen, text, notext, label or nolabel";
            return false;
        }
        s.argument = w[2].text;
        if (s.argument.empty()) {
            why = verb + " " + what + " needs a non-empty " +
                  (what.ends_with("text") || what.ends_with("label") ? "text" : "name");
            return false;
        }
        // expect takes no time-out, so its seconds stay at 0 and only waitfor reads a fourth word.
        return !isWait || timeout(3, kUiScriptWaitTimeout);
    }
    if (verb == "key") {
        s.kind = UiScriptStep::Kind::Key;
        if (args != 1 || w[1].isQuoted) {
            why = "key takes one key name (Escape, Enter, Left...) or gamepad button (PadA, PadB, PadUp...)";
            return false;
        }
        if (!ParseKey(w[1].text, s)) {
            why = "unknown key '" + w[1].text + "'";
            return false;
        }
        s.argument = w[1].text;
        return true;
    }
    if (verb == "screenshot") {
        s.kind = UiScriptStep::Kind::Screenshot;
        if (args != 1 || w[1].text.empty()) {
            why = "screenshot takes one file name";
            return false;
        }
        s.argument = w[1].text;
        return true;
    }
    if (verb == "quit") {
        s.kind = UiScriptStep::Kind::Quit;
        if (args != 0) {
            why = "quit takes nothing";
            return false;
        }
        return true;
    }
    why = "unknown step '" + verb + "' (press, wait, waitfor, expect, key, screenshot, quit)";
    return false;
}

}  // namespace

UiScript ParseUiScript(std::string_view text, std::string file) {
    UiScript script;
    script.file = std::move(file);
    // Counts blank and comment lines as well, so reported numbers match the file.
    int number = 0;
    std::vector<Token> words;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Cuts off the line just taken with its newline. A newline at the very end leaves nothing,
        // so no extra empty line is counted.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        words.clear();
        size_t commentAt = 0;
        std::string why;
        const bool isTokenized = Tokenize(line, words, commentAt, why);
        const std::string source(Trim(line.substr(0, commentAt)));
        if (!isTokenized) {
            // The whole line is quoted here, as tokenizing stopped before it could tell where a
            // comment begins.
            script.errors.push_back({number, std::string(Trim(line)), why});
            continue;
        }
        if (words.empty()) continue;  // blank or comment
        UiScriptStep step;
        step.line = number;
        step.source = source;
        if (ParseStep(words, step, why))
            script.steps.push_back(std::move(step));
        else
            script.errors.push_back({number, source, why});
    }
    return script;
}

UiScript LoadUiScript(const std::string& path) {
    // Binary mode leaves the bytes as they are; the parser copes with carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        UiScript s;
        s.file = path;
        s.errors.push_back({0, "", "cannot read the script file"});
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseUiScript(text.str(), path);
}

// [SECTION] what is shown

namespace {

/// Visits every shown object of the scene (templates and inactive subtrees skipped) until fn says stop.
template <class F>
bool VisitShown(const Transform& t, float parentAlpha, F& fn) {
    const GameObject& o = t.gameObject();
    // activeSelf is enough because the walk starts at a root and does not enter an inactive
    // parent. Returning true skips this subtree but lets the walk go on; false would end it.
    if (!o.activeSelf() || o.IsPendingDestroy()) return true;
    const float alpha = CanvasGroup::Apply(t, CanvasGroup::State{parentAlpha, true, true}).alpha;
    // A faded-out group hides its whole subtree, so the children are not visited.
    if (alpha <= 0.f) return true;
    if (!fn(o)) return false;
    for (const Transform* child : t.Children())
        if (!VisitShown(*child, alpha, fn)) return false;
    return true;
}

// fn is handed on by reference, so one callable keeps its state across all roots, and its false
// stops the remaining roots as well.
template <class F>
void ForEachShown(const World& world, F fn) {
    for (GameObject* root : world.Roots())
        if (!VisitShown(root->transform(), 1.f, fn)) return;
}

// Looks at the text's own colour and tint only; group alpha has been dealt with by the walk that
// reached it.
bool IsTextVisible(const Text& t) {
    return t.IsEnabled() && !t.IsPendingDestroy() && t.color.a * t.tint.a > 0.f;
}

/// The shown button labelled exactly label (a shown text on it or below it).
void ButtonsLabelled(const World& world, std::string_view label, std::vector<Selectable*>& out) {
    ForEachShown(world, [&](const GameObject& o) {
        for (const auto& c : o.Components()) {
            auto* text = dynamic_cast<const Text*>(c.get());
            if (!text || !IsTextVisible(*text) || Trim(text->text) != label) continue;
            // Climbs from the text's own object to the nearest Selectable and stops there, so a
            // selectable nested in another gets the label, not the outer one.
            for (const Transform* p = &o.transform(); p; p = p->parent())
                if (auto* s = p->gameObject().GetComponent<Selectable>()) {
                    // A button with two texts of the same label is listed once; twice would make
                    // Press call it ambiguous.
                    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
                    break;
                }
        }
        // Goes through the whole scene, since the caller must know whether there is more than one
        // match.
        return true;
    });
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

bool IsShown(const GameObject& o) {
    return o.activeInHierarchy() && !o.IsPendingDestroy() &&
           CanvasGroup::Effective(o.transform()).alpha > 0.f;
}

bool IsScreenShown(const World& world, std::string_view nameOrPath) {
    // A slash means a path, looked up as one object. A bare name is compared with shown objects
    // only, so a hidden namesake does not spoil the answer.
    if (nameOrPath.find('/') != std::string_view::npos) {
        const GameObject* o = world.Find(nameOrPath);
        return o && IsShown(*o);
    }
    bool found = false;
    ForEachShown(world, [&](const GameObject& o) {
        found = o.name == nameOrPath;
        return !found;
    });
    return found;
}

namespace {
// The exact comparison trims the shown text but not the argument; the other one searches the
// untrimmed text.
bool IsAnyTextShown(const World& world, std::string_view text, bool isExact) {
    bool found = false;
    ForEachShown(world, [&](const GameObject& o) {
        for (const auto& c : o.Components())
            if (auto* t = dynamic_cast<const Text*>(c.get()); t && IsTextVisible(*t))
                found = found || (isExact ? Trim(t->text) == text : t->text.find(text) != std::string::npos);
        return !found;
    });
    return found;
}
}  // namespace

bool IsTextShown(const World& world, std::string_view text) { return IsAnyTextShown(world, text, false); }

bool IsLabelShown(const World& world, std::string_view label) { return IsAnyTextShown(world, label, true); }

// [SECTION] running

UiScriptRunner::UiScriptRunner(World& w, UiScript s, UiScriptHost h)
    : world(w), script(std::move(s)), host(std::move(h)) {}

// The first result stands and later calls do nothing. isDone is set before the callback, so a call
// to Abort from inside it returns at once.
void UiScriptRunner::Finish(int exitCode) {
    if (isDone) return;
    isDone = true;
    code = exitCode;
    if (host.finish) host.finish(exitCode);
}

// Reports the step as file, line, source and reason, then ends the script with code 1.
void UiScriptRunner::Fail(const UiScriptStep& step, std::string_view why) {
    std::ostream& out = host.report ? *host.report : std::cerr;
    out << "script " << script.file << ":" << step.line << ": " << step.source << ": " << why << std::endl;
    Finish(1);
}

void UiScriptRunner::Abort(std::string_view why) {
    if (isDone) return;
    // With no step left, the script has passed and only the frame after its last action was
    // outstanding, so it finishes with 0.
    if (current < script.steps.size())
        Fail(script.steps[current], why);
    else
        Finish(0);
}

void UiScriptRunner::OnFrameStart() {
    // Steps that change nothing (expect) follow each other in one frame; a step that acts (press,
    // key) or waits gives the frame to the game before the next one looks.
    while (!isDone) {
        // Also ends an empty script on its first frame, as passed.
        if (current >= script.steps.size()) {
            Finish(0);
            return;
        }
        const UiScriptStep& step = script.steps[current];
        // The clock starts when a step is first tried, so time spent on earlier steps does not
        // count against its time-out.
        if (!isStepStarted) {
            isStepStarted = true;
            stepStartedAt = Time::unscaledTime();
            shotState = 0;
        }
        std::string why;
        const Outcome o = Take(step, why);
        switch (o) {
            // current and isStepStarted stay as they are, so the same step is tried next frame
            // with its elapsed time still running.
            case Outcome::Again:
                return;
            case Outcome::Fail:
                Fail(step, why);
                return;
            case Outcome::Quit:
                Finish(0);
                return;
            case Outcome::Next:
            case Outcome::NextFrame:
                ++current;
                isStepStarted = false;
                if (o == Outcome::NextFrame) return;
                break;
        }
    }
}

UiScriptRunner::Outcome UiScriptRunner::Take(const UiScriptStep& step, std::string& why) {
    using Kind = UiScriptStep::Kind;
    using Subject = UiScriptStep::Subject;
    const double elapsed = Time::unscaledTime() - stepStartedAt;
    // Writes the reason before it checks, whatever the result; callers use it only when the
    // condition fails.
    auto holds = [&](std::string& reason) {
        switch (step.subject) {
            case Subject::Screen:
                reason = "'" + step.argument + "' is not shown";
                return IsScreenShown(world, step.argument);
            case Subject::NoScreen:
                reason = "'" + step.argument + "' is shown";
                return !IsScreenShown(world, step.argument);
            case Subject::Text:
                reason = "no shown text contains " + Quoted(step.argument);
                return IsTextShown(world, step.argument);
            case Subject::NoText:
                reason = "a shown text contains " + Quoted(step.argument);
                return !IsTextShown(world, step.argument);
            case Subject::Label:
                reason = "no shown text is " + Quoted(step.argument);
                return IsLabelShown(world, step.argument);
            case Subject::NoLabel:
                reason = "a shown text is " + Quoted(step.argument);
                return !IsLabelShown(world, step.argument);
        }
        return false;
    };
    switch (step.kind) {
        case Kind::Press:
            return Press(step, why);
        case Kind::Wait:
            // The small margin absorbs rounding in summed frame times: a clock at 0.9999999999
            // satisfies wait 1. wait 0 passes in the frame it is reached.
            return elapsed + 1e-9 >= step.seconds ? Outcome::Next : Outcome::Again;
        case Kind::WaitFor:
            // The condition is tested before the clock, so a time-out of 0 still gets one look and
            // a condition met at the deadline passes.
            if (holds(why)) return Outcome::Next;
            if (elapsed + 1e-9 < step.seconds) return Outcome::Again;
            why += " after " + Log::Join(step.seconds) + " s";
            return Outcome::Fail;
        case Kind::Expect:
            return holds(why) ? Outcome::Next : Outcome::Fail;
        case Kind::Key: {
            Input& in = InputSystem::Of(world);
            // Down and up within this frame, as a quick tap of a real key.
            if (step.pad != GamepadButton::Count) {
                in.GamepadButtonChanged(step.pad, true);
                in.GamepadButtonChanged(step.pad, false);
            } else {
                in.TapKey(step.key);
            }
            // Gives the frame up, so the game handles the key before the next step looks at the
            // screen.
            return Outcome::NextFrame;
        }
        case Kind::Screenshot:
            if (!host.screenshot) {
                Log::Info("script ", script.file, ":", step.line, ": ", step.source,
                          ": skipped, nothing is drawn in a headless run");
                return Outcome::Next;
            }
            if (shotState == 0) {
                // Set before the host is called, because the callback accepts an answer only in
                // state 1 and may be called at once.
                shotState = 1;
                // line is copied into the callback, which compares it with the step that is
                // current when the answer comes.
                host.screenshot(step.argument, [this, line = step.line](bool ok) {
                    // The runner outlives the frame that writes the picture; a late answer for an
                    // earlier step is ignored.
                    if (current < script.steps.size() && script.steps[current].line == line && shotState == 1)
                        shotState = ok ? 2 : 3;
                });
            }
            // Read after the request, so an answer given during the call lets the step finish in
            // this same frame.
            if (shotState == 1) return Outcome::Again;
            if (shotState == 3) {
                why = "could not write " + step.argument;
                return Outcome::Fail;
            }
            return Outcome::Next;
        case Kind::Quit:
            return Outcome::Quit;
    }
    return Outcome::Fail;
}

// Finds the button, checks that a pointer could press it now, then sends the click. Passing
// obstacles go through notYet and are tried again until the time-out; a missing Selectable, an
// ambiguous label or an unsuitable canvas fails at once.
UiScriptRunner::Outcome UiScriptRunner::Press(const UiScriptStep& step, std::string& why) {
    const double elapsed = Time::unscaledTime() - stepStartedAt;
    // A button that is not there yet, still popping in or under a dialog is waited for; the last
    // reason is the failure once the time-out has passed.
    auto notYet = [&](std::string reason) {
        why = std::move(reason);
        if (elapsed + 1e-9 < step.seconds) return Outcome::Again;
        why += " after " + Log::Join(step.seconds) + " s";
        return Outcome::Fail;
    };
    Selectable* target = nullptr;
    if (step.isLabel) {
        std::vector<Selectable*> found;
        ButtonsLabelled(world, step.argument, found);
        if (found.empty()) return notYet("no shown button is labelled " + Quoted(step.argument));
        if (found.size() > 1) {
            // Only one of them can be pressed when the others are under a dialog.
            std::erase_if(found, [](Selectable* s) { return s->IsBlockedByModal(); });
            if (found.size() > 1) {
                why = std::to_string(found.size()) + " shown buttons are labelled " + Quoted(step.argument) +
                      "; name one by its object path";
                return Outcome::Fail;
            }
            if (found.empty()) return notYet(Quoted(step.argument) + " is under an open dialog");
        }
        target = found.front();
    } else {
        GameObject* o = world.Find(step.argument);
        if (!o || !IsShown(*o)) return notYet("'" + step.argument + "' is not shown");
        target = o->GetComponent<Selectable>();
        // The object is shown but has no Selectable, so the step fails without using up its
        // time-out.
        if (!target) {
            why = "'" + step.argument + "' is not a button";
            return Outcome::Fail;
        }
    }
    GameObject& go = target->gameObject();
    if (!target->isActiveAndEnabled() || !target->IsInteractable())
        return notYet("'" + go.name + "' is not interactable");
    // Only the top dialog matters: buttons inside it can be pressed, everything outside it waits.
    if (const Modal* m = Modal::Top(world); m && !IsInSubtree(go.transform(), m->transform()))
        return notYet("'" + go.name + "' is under the open dialog '" + m->gameObject().name + "'");
    const RectTransform* rt = AsRect(go.transform());
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    EventSystem* events = EventSystem::Of(world);
    if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay || !events) {
        why = "'" + go.name + "' is not on a screen canvas with an event system";
        return Outcome::Fail;
    }
    // Brings the canvases up to date before the corners are read, so the click is aimed at the
    // current layout.
    if (auto* ui = world.GetSubsystem<UiSystem>()) ui->UpdateCanvases();
    std::array<Vec3, 4> corners;
    rt->GetWorldCorners(corners);
    // The middle of two opposite corners is the centre: (100,200) and (300,260) give (200,230). On
    // an overlay canvas world x and y are already screen pixels.
    const Vec2 at((corners[0] + corners[2]) * 0.5f);
    // Pressed where a person would: only when a pointer there reaches it.
    GameObject* hit = events->Raycast(at).gameObject;
    GameObject* owner = nullptr;
    (void)FindEventHandler<IPointerClickHandler>(hit, &owner);
    // Compares the click handler's object rather than the hit itself, so a hit on the button's
    // label counts too. With nothing hit, owner stays null and the step waits.
    if (owner != &go)
        return notYet("'" + go.name + "' is covered by '" + (hit ? hit->name : "nothing") + "'");
    Input& in = InputSystem::Of(world);
    // The pointer is moved first, then pressed and released at the same point within this frame,
    // as one click.
    in.MouseMove(at);
    in.MouseButton(0, true, at);
    in.MouseButton(0, false, at);
    return Outcome::NextFrame;
}

}  // namespace engine
