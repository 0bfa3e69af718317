#pragma once
// Physics and culling layers the game names, with the indices the scenes give them.
#include <string_view>

namespace game::names::layers {

/// Only the ball lies on it: the footballers' sensors look for the ball there.
inline constexpr std::string_view ballDetection = "BallDetection";
inline constexpr int ballDetectionIndex = 8;
/// The goals' backs, which aiming and slow motion ray-cast against.
inline constexpr std::string_view goalLayer = "GoalLayer";
inline constexpr int goalLayerIndex = 9;
/// Interface objects and the 3D figures shown in the interface; the engine names it itself.
inline constexpr std::string_view ui = "UI";

}  // namespace game::names::layers
