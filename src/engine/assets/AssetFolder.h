#pragma once
// The folder of the authored data files (JSON under assets/), found once per process, and reading a
// file from it. Looked for, first existing one wins: $MM_ASSETS_DIR; "assets" beside the executable
// (the build tree); the installed data folder relative to the executable (<exe
// dir>/../share/<project>/assets); the source tree's folder, compiled in (tests, a build run from anywhere).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetFolder {
public:
    /// The folder in use; empty when none of the candidates exists (every read then fails).
    [[nodiscard]] static const std::filesystem::path& Path();
    /// Uses dir from now on, whatever the search would find (tests); an empty path searches again.
    static void Override(const std::filesystem::path& dir);
    /// The candidates in search order, existing or not (messages, tests).
    [[nodiscard]] static std::vector<std::filesystem::path> Candidates();

    /// The text of file `relative` (a path inside the folder, e.g. "objects.json"), or nullopt with
    /// the reason in error (missing, unreadable, no folder).
    [[nodiscard]] static std::optional<std::string> ReadText(std::string_view relative,
                                                             std::string* error = nullptr);
};

/// Reads a whole file as bytes; nullopt when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace engine
