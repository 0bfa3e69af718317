#pragma once
// The game's version number, written once (the project's version in the top CMakeLists.txt).

namespace game {

/// "0.1.0" and the like.
[[nodiscard]] const char* GameVersion();

}  // namespace game
