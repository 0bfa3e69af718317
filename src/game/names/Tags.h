#pragma once
// Tags the game sets and compares, shared by every scene. Find-by-tag returns a parent before its
// children, so the player's "Foot", tagged like its root, never hides the root.
#include <string_view>

namespace game::names::tags {

inline constexpr std::string_view untagged = "Untagged";
inline constexpr std::string_view mainCamera = "MainCamera";
inline constexpr std::string_view manager = "Manager";  // the object carrying a scene's controllers
inline constexpr std::string_view crossManager = "CrossManager";

inline constexpr std::string_view ball = "Ball";
inline constexpr std::string_view player = "Player";  // the player's footballer and its "Foot"
inline constexpr std::string_view ai = "AI";          // the rival's footballer and its "Foot"
inline constexpr std::string_view playerGoal = "PlayerGoal";
inline constexpr std::string_view rivalGoal = "RivalGoal";
inline constexpr std::string_view sideUp = "SideUp";
inline constexpr std::string_view sideDown = "SideDown";
inline constexpr std::string_view borderLines = "BorderLines";

inline constexpr std::string_view slot = "Slot";
inline constexpr std::string_view failDetector = "FailDetector";

}  // namespace game::names::tags
