#pragma once
// Every name the diagnostics overlay looks up or gives: the scene groups its switches hide (paths from
// the root, as the stadium's builder names them) and the overlay's own elements, which scripts and
// tests press by name.
#include <array>
#include <string_view>

namespace game::diagnostics {

// [SECTION] scene groups a switch deactivates (their renderers leave the draw list with them)
inline constexpr std::array<std::string_view, 1> kCrowdGroups = {"PitchVisuals/Crowd"};
inline constexpr std::array<std::string_view, 2> kStandsGroups = {"PitchVisuals/Stands",
                                                                  "PitchVisuals/Floodlights"};
inline constexpr std::array<std::string_view, 2> kBoardsGroups = {"PitchVisuals/Boards",
                                                                  "PitchVisuals/FrameBlocks"};
inline constexpr std::array<std::string_view, 1> kPitchLinesGroups = {"PitchVisuals/Lines"};

// [SECTION] the overlay
inline constexpr std::string_view kOverlayRoot = "DiagnosticsOverlay";  // the kept canvas
inline constexpr std::string_view kPanel = "DiagPanel";
inline constexpr std::string_view kStatsText = "DiagStats";
inline constexpr std::string_view kFrameGraph = "DiagFrameGraph";
inline constexpr std::string_view kRivalLabel = "DiagRivalInfo";

inline constexpr std::string_view kHideCrowd = "DiagHideCrowd";
inline constexpr std::string_view kHideStands = "DiagHideStands";
inline constexpr std::string_view kHideBoards = "DiagHideBoards";
inline constexpr std::string_view kHideShadows = "DiagHideShadows";
inline constexpr std::string_view kHidePitchLines = "DiagHidePitchLines";
inline constexpr std::string_view kStopRival = "DiagStopRival";
inline constexpr std::string_view kPhysicsOutlines = "DiagPhysicsOutlines";
inline constexpr std::string_view kRivalInfo = "DiagRivalBrain";
inline constexpr std::string_view kSlower = "DiagSlower";
inline constexpr std::string_view kNormalSpeed = "DiagNormalSpeed";
inline constexpr std::string_view kFaster = "DiagFaster";
inline constexpr std::string_view kRestart = "DiagRestart";
/// A jump to a registered scene: this prefix and the scene's name ("DiagScene_Main").
inline constexpr std::string_view kScenePrefix = "DiagScene_";

}  // namespace game::diagnostics
