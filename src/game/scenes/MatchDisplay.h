#pragma once
// The match display of "Playfield": the screen canvas and its panels (play with the scoreboard,
// clock, joystick, action, forward and pause buttons — the power-ups' pieces are PowerUpDisplay.h's;
// goal pause; preview; golden goal; post-match;
// post menu; cannot-afford; pause) and the confirmation dialog's template. Each panel has its
// builder and the struct of what it made; the scene wires those to the components on "Manager".
// The objects' names are in game/names/PlayfieldNames.h (1920×1080 reference, touch targets ≥ 130).
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace game {

class WidgetJoystick;

/// "MatchUI", shown during play.
struct MatchPanel {
    engine::GameObject* root = nullptr;
    engine::Text* globalScore = nullptr;  // "0-0"
    engine::Text* clock = nullptr;        // "TimeTxt", hidden until a timed match sets it
    engine::GameObject* goldenBadge = nullptr;
    engine::GameObject* flags = nullptr;  // "Flags" › "FlagLocal"/"FlagVisiting" › "Image"
    engine::Joystick* joystick = nullptr;
    WidgetJoystick* stick = nullptr;  // the joystick as the footballer reads it
    engine::Button* action = nullptr;
    engine::GameObject* offensiveControls = nullptr;  // under the action button, with the forward button
    engine::GameObject* defensiveControls = nullptr;
    engine::Button* forward = nullptr;
    engine::Button* pause = nullptr;
};
MatchPanel BuildMatchPanel(engine::World& world, engine::Transform& canvas);

/// "GoalPanel", shown during the pause after a goal.
struct GoalPausePanel {
    engine::GameObject* root = nullptr;
    engine::Text* playerScore = nullptr;
    engine::Text* rivalScore = nullptr;
};
GoalPausePanel BuildGoalPausePanel(engine::World& world, engine::Transform& canvas);

/// "PreviewPanel", the score preview before kick-off.
struct PreviewPanel {
    engine::GameObject* root = nullptr;
    engine::Text* score = nullptr;
    engine::Text* timer = nullptr;  // the match's length, for timed matches
};
PreviewPanel BuildPreviewPanel(engine::World& world, engine::Transform& canvas);

/// "GoldenGoalText", the golden-goal announcement (faded through its canvas group).
engine::GameObject& BuildGoldenGoalCaption(engine::World& world, engine::Transform& canvas);

/// "PostMatchUI": the result, the final score, restart (for coinsToRestart) and continue.
struct PostMatchPanel {
    engine::GameObject* root = nullptr;
    engine::Text* finalScore = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* next = nullptr;  // "PostMatchContinueBtn"
};
PostMatchPanel BuildPostMatchPanel(engine::World& world, engine::Transform& canvas, int coinsToRestart);

/// "PostMenuPanel", the post menu's verdict and final score.
struct PostMenuPanel {
    engine::GameObject* root = nullptr;
    engine::Text* result = nullptr;
    engine::Text* score = nullptr;
    engine::Button* next = nullptr;
};
PostMenuPanel BuildPostMenuPanel(engine::World& world, engine::Transform& canvas);

/// "CantAffordUI", offered when a paid restart cannot be paid.
struct CantAffordPanel {
    engine::GameObject* root = nullptr;
    engine::Button* next = nullptr;  // "CantAffordContinueBtn"
    engine::Button* close = nullptr;
};
CantAffordPanel BuildCantAffordPanel(engine::World& world, engine::Transform& canvas);

/// "PausePanel".
struct PausePanel {
    engine::GameObject* root = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* abandon = nullptr;
};
PausePanel BuildPausePanel(engine::World& world, engine::Transform& canvas);

/// The confirmation dialog's template "ConfirmationUI", kept off the canvas (under a hidden
/// "InterfaceTemplates") so a path to a shown dialog finds the shown copy.
engine::GameObject& BuildConfirmationTemplate(engine::World& world);

struct MatchDisplay {
    engine::Canvas* canvas = nullptr;
    MatchPanel match;
    GoalPausePanel goal;
    PreviewPanel preview;
    engine::GameObject* goldenGoal = nullptr;
    PostMatchPanel postMatch;
    PostMenuPanel postMenu;
    CantAffordPanel cantAfford;
    PausePanel pause;
    engine::GameObject* confirmation = nullptr;
};
/// The canvas "Canvas" (layer "UI") with every panel, drawn in this order; only play is shown.
MatchDisplay BuildMatchDisplay(engine::World& world, int coinsToRestart);

}  // namespace game
