/*
 * Finds the data folder by testing a list of candidates and reads text files from it. The first
 * call to Path does the search and stores the result in two function statics; later calls return
 * it, found or not, until Override replaces it or clears it for a new search. ReadText goes
 * through Path, so it can be the call that starts the search.
 */
#include "engine/assets/AssetFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

#if defined(__linux__)
#include <unistd.h>
#endif

#ifndef MM_ASSETS_SOURCE_DIR
#define MM_ASSETS_SOURCE_DIR ""
#endif
#ifndef MM_ASSETS_INSTALL_RELATIVE
#define MM_ASSETS_INSTALL_RELATIVE "../share/assets"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

/// The running executable's folder; empty where the platform does not tell (the compiled-in and
/// environment candidates still apply there).
fs::path ExecutableFolder() {
#if defined(__linux__)
    std::vector<char> buf(4096);
    // readlink adds no terminator, so the string is built from the returned length; a failure
    // gives -1 and falls through to the empty path.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n > 0) return fs::path(std::string(buf.data(), size_t(n))).parent_path();
#endif
    return {};
}

bool IsFolder(const fs::path& p) {
    // The error_code overload turns a missing or inaccessible path into false instead of an
    // exception.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

fs::path& Chosen() {
    static fs::path chosen;
    return chosen;
}
bool& IsChosen() {
    static bool chosen = false;
    return chosen;
}

}  // namespace

std::vector<fs::path> AssetFolder::Candidates() {
    std::vector<fs::path> out;
    if (const char* env = std::getenv("MM_ASSETS_DIR"); env != nullptr && *env != '\0') out.emplace_back(env);
    if (const fs::path exe = ExecutableFolder(); !exe.empty()) {
        out.push_back(exe / "assets");
        // The join is tidied as text: /opt/app/bin with ../share/assets becomes
        // /opt/app/share/assets.
        out.push_back((exe / MM_ASSETS_INSTALL_RELATIVE).lexically_normal());
    }
    if (*MM_ASSETS_SOURCE_DIR != '\0') out.emplace_back(MM_ASSETS_SOURCE_DIR);
    return out;
}

const fs::path& AssetFolder::Path() {
    if (!IsChosen()) {
        // Set before the outcome is known, so a failed search is logged once and not repeated by
        // each read.
        IsChosen() = true;
        Chosen().clear();
        const std::vector<fs::path> candidates = Candidates();
        if (const char* env = std::getenv("MM_ASSETS_DIR"); env != nullptr && *env != '\0' && !IsFolder(env))
            Log::Error("Data folder: MM_ASSETS_DIR=", env, " is not a folder; looking further");
        for (const fs::path& c : candidates)
            if (IsFolder(c)) {
                Chosen() = c;
                break;
            }
        if (Chosen().empty()) {
            std::string tried;
            for (const fs::path& c : candidates) tried += (tried.empty() ? "" : ", ") + c.string();
            Log::Error("Data folder: none found (tried ", tried, "); set MM_ASSETS_DIR");
        } else {
            Log::Info("Data folder: ", Chosen().string());
        }
    }
    return Chosen();
}

void AssetFolder::Override(const fs::path& dir) {
    Chosen() = dir;
    IsChosen() = !dir.empty();
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail flag on text, not on in, so the result is an empty
    // string rather than nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<std::string> AssetFolder::ReadText(std::string_view relative, std::string* error) {
    const fs::path& dir = Path();
    if (dir.empty()) {
        if (error) *error = "no data folder found (set MM_ASSETS_DIR)";
        return std::nullopt;
    }
    const fs::path file = dir / fs::path(std::string(relative));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        if (error) *error = "missing in " + dir.string();
        return std::nullopt;
    }
    auto text = ReadFileText(file);
    if (!text && error) *error = "unreadable (" + file.string() + ")";
    return text;
}

}  // namespace engine
