#pragma once
// What "Playfield" shows: the five cameras' lenses and framing, the main camera's follow, the
// screen canvas with the match display (scoreboard, clock, joystick, action and forward buttons,
// pause, goal, preview, golden-goal, post-match, cannot-afford and confirmation panels), the
// strength bar, and the display components on "Manager". Runs after the pitch is built: it takes
// the objects "Manager", the cameras, "Ball" and "Player" from the scene, and replaces a plain
// (stand-in) "Canvas" by the real one.
//
// Canvas names the game and its tests look up (1920×1080 reference, touch targets ≥ 130 units):
//   Canvas › MatchUI › GlobalScore, TimeTxt, Joystick › Handle, ActionBtn › OffensiveControls /
//     DefensiveControls, OffensiveControls' ForwardBtn, PauseBtn, GoldenBadge, Flags, DurationPanel
//   Canvas › GoalPanel › PlayerScore, RivalScore        Canvas › PreviewPanel › PreviewTimer
//   Canvas › PostMatchUI › ResultText, PostMatchRestartBtn, PostMatchContinueBtn
//   Canvas › CantAffordUI › CantAffordContinueBtn, CantAffordCloseBtn
//   Canvas › PostMenuPanel › PostMenuContinueBtn        Canvas › GoldenGoalText
//   Canvas › PausePanel › ResumeBtn, AbandonBtn         Canvas › ConfirmationUI (while open)
#include "engine/core/World.h"

namespace game {

/// Adds the presentation to a built "Playfield"; logs and does nothing without a "Manager".
void BuildMatchPresentation(engine::World& world);

}  // namespace game
