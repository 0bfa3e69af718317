#pragma once
// Linked programs kept on disk between runs (glGetProgramBinary / glProgramBinary), one file per
// program in a folder of the user's data, so a later start skips compiling and linking. A file is
// used only when it is whole (checksum), was written by the same driver (vendor, renderer, version)
// and for the same program text (hash); otherwise it is logged, ignored and replaced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GlProgramCache {
public:
    /// An empty folder, or a driver without binary formats, gives a cache that keeps nothing.
    /// Needs the GL context current (it reads the driver's identity).
    explicit GlProgramCache(std::string folder);

    [[nodiscard]] bool IsEnabled() const { return isEnabled; }
    [[nodiscard]] const std::string& folder() const { return directory; }
    /// The file a program named so lives in.
    [[nodiscard]] std::string PathFor(std::string_view name) const;

    /// The program made from its file, or 0 (no file; a damaged, stale or refused one is logged).
    [[nodiscard]] std::uint32_t Load(std::string_view name, std::uint64_t textHash);
    /// Writes a linked program's binary for the next run (temporary file, then rename).
    void Store(std::string_view name, std::uint64_t textHash, std::uint32_t program);

    struct Stats {
        int loaded = 0;    // programs made from files
        int rejected = 0;  // files that could not be used
        int stored = 0;    // files written
    };
    [[nodiscard]] const Stats& stats() const { return counts; }

    /// FNV-1a, 64 bits: the hash of a program's text.
    [[nodiscard]] static std::uint64_t Hash(std::string_view text,
                                            std::uint64_t seed = 0xcbf29ce484222325ull);

private:
    std::string directory;
    std::string driver;  // vendor, renderer and version
    bool isEnabled = false;
    Stats counts;
};

}  // namespace engine
