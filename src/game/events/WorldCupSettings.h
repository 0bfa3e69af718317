#pragma once
// Build settings of the World Cup (configured by CMake: -DMM_WORLD_CUP_DATE_LIMIT=dd/mm/yyyy).
#include <string_view>

namespace game {

/// The day the World Cup ends, "dd/mm/yyyy" (day first), at 00:00 of the device's local clock.
[[nodiscard]] std::string_view WorldCupDateLimit();

}  // namespace game
