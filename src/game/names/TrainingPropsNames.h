#pragma once
// The shooting and passing exercises' props groups in "TrainingField" (children of "ScenesHolder",
// see TrainingFieldNames.h): what the exercises look up inside their group.
//
//   TrainingScene-<id> › Player › Foot, InGame Player   Ball   Goal › GoalBox › …, GoalSensor
//     long shot:        LongshotArea, AreaMarker…
//     moving long shot: SpawnArea, AreaMarker…, Upside, Downside, TimeBar › Fill
//     passing:          PlayerArea, PassArea, AreaMarker…, PassPlayer › PassSensor, Defender…
//     defended:         Defender… › DefenderFoot
#include <string_view>

namespace game::names::trainingProps {

inline constexpr std::string_view manager = "Manager";            // the frame and the exercises
inline constexpr std::string_view scenesHolder = "ScenesHolder";  // the props groups

inline constexpr std::string_view player = "Player";  // a direct child of the group
inline constexpr std::string_view ball = "Ball";
inline constexpr std::string_view goal = "Goal";
inline constexpr std::string_view goalBox = "GoalBox";
inline constexpr std::string_view goalSensor = "GoalSensor";  // TrainingGoalAssist in the goal mouth
inline constexpr std::string_view areaMarker = "AreaMarker";  // the side markers of an area

inline constexpr std::string_view longshotArea = "LongshotArea";
inline constexpr std::string_view spawnArea = "SpawnArea";
inline constexpr std::string_view upside = "Upside";
inline constexpr std::string_view downside = "Downside";
inline constexpr std::string_view timeBar = "TimeBar";
inline constexpr std::string_view fill = "Fill";

inline constexpr std::string_view playerArea = "PlayerArea";
inline constexpr std::string_view passArea = "PassArea";
inline constexpr std::string_view passPlayer = "PassPlayer";
inline constexpr std::string_view passSensor = "PassSensor";  // the receiver's TrainingGoalAssist
inline constexpr std::string_view defender = "Defender";      // AITrainingAgent, a direct child
inline constexpr std::string_view defenderFoot = "DefenderFoot";

}  // namespace game::names::trainingProps
