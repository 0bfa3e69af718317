#pragma once
// The scenes by name, and the carriers (kept objects) that take a record from one scene to the next.
#include <string_view>

namespace game::names::scenes {

inline constexpr std::string_view startup = "Startup";
inline constexpr std::string_view main = "Main";
inline constexpr std::string_view playfield = "Playfield";
inline constexpr std::string_view trainingField = "TrainingField";
inline constexpr std::string_view tutorial = "Tutorial";
inline constexpr std::string_view gallery = "Gallery";
inline constexpr std::string_view engineDemo = "EngineDemo";

}  // namespace game::names::scenes

namespace game::names::carriers {

inline constexpr std::string_view matchScriptable =
    "MatchScriptable";                                            // a match definition, into "Playfield"
inline constexpr std::string_view matchSummary = "MatchSummary";  // the match's outcome, into "Main"
inline constexpr std::string_view trainingScriptable = "TrainingScriptable";
inline constexpr std::string_view trainingSummary = "TrainingSummary";

}  // namespace game::names::carriers
