#pragma once
// The start-up scene's objects; all but "SPPInitializer" and "StatsManager" are kept for the run.
#include <string_view>

namespace game::names::startup {

inline constexpr std::string_view sppInitializer = "SPPInitializer";
inline constexpr std::string_view soundManager = "SoundManager";
inline constexpr std::string_view adManager = "AdManager";
inline constexpr std::string_view internetTimeManager = "InternetTimeManager";
inline constexpr std::string_view crossManager =
    "CrossManager";  // tagged "CrossManager", with PersistentData
inline constexpr std::string_view statsManager = "StatsManager";

}  // namespace game::names::startup
