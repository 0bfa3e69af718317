#pragma once
// The store's file format and its safe writing, apart from the store's state.
//
//   #manoamano-prefs 1
//   i <key> <int>            one line per key, sorted by key
//   f <key> <float>          shortest text that reads back to the same bits; NaN as x<8 hex digits>
//   s <key> <text>
//   #end <count> <crc32 of every byte above, 8 hex digits>
//
// Keys and texts escape bytes up to space, '%' and DEL as %XX, so any byte string survives and a line
// never holds a raw space or line break. A missing, truncated or altered line fails the count or the
// checksum.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PrefsFileSystem.h"

namespace engine {

using PrefsValue = std::variant<std::string, int32_t, float>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

class PrefsFile {
public:
    static constexpr std::string_view header = "#manoamano-prefs 1\n";

    /// Appends "<type> <key> <value>\n".
    static void AppendLine(std::string& out, std::string_view key, const PrefsValue& value);
    /// Appends the closing "#end" line over everything already in text (header and count lines).
    static void Seal(std::string& text, size_t lineCount);
    /// Reads a sealed text; on any fault gives false with a reason and leaves out untouched.
    static bool Parse(std::string_view text, PrefsValues& out, std::string* error);

    /// No save this game writes comes near it: anything larger is refused unread, in both directions.
    static constexpr size_t maxFileBytes = size_t{16} << 20;

    /// ok; missing (no file, or no folder for it); damaged (read whole, but its content fails the
    /// checks: the only case that is a bad file); unreadable (an I/O error that retries did not cure,
    /// no permission, not a regular file, larger than maxFileBytes: the file may well be good).
    enum class ReadResult { ok, missing, damaged, unreadable };
    /// Reads and parses the file; text receives its exact bytes when ok.
    static ReadResult Read(const std::string& path, std::string& text, PrefsValues& out, std::string* error,
                           PrefsFileSystem& fs = PrefsFileSystem::Posix());
    /// Reads the bytes of a regular file of at most maxBytes. A failure of the system retries: EINTR at
    /// once, EIO, EMFILE, ENFILE, ENOMEM, EAGAIN and EBUSY a few times after short pauses.
    static ReadResult ReadFile(const std::string& path, std::string& text, std::string* error,
                               PrefsFileSystem& fs = PrefsFileSystem::Posix(),
                               size_t maxBytes = maxFileBytes);
    /// ReadFile as a yes or no (isMissing tells a file that is not there).
    static bool ReadBytes(const std::string& path, std::string& text, std::string* error,
                          bool* isMissing = nullptr, PrefsFileSystem& fs = PrefsFileSystem::Posix());

    /// Writes "<path>.tmp.<process id>", flushes it to the device, renames it over path and flushes the
    /// folder, so path holds either its old or its new content at every moment, even while another
    /// process saves the same file. True only once all of it is on the device.
    static bool WriteAtomic(const std::string& path, std::string_view text, std::string* error,
                            PrefsFileSystem& fs = PrefsFileSystem::Posix());
    /// This process's temporary name for path.
    [[nodiscard]] static std::string TemporaryFor(const std::string& path);
    /// Removes temporaries of path left by processes that are gone (killed while saving).
    static void RemoveStaleTemporaries(const std::string& path,
                                       PrefsFileSystem& fs = PrefsFileSystem::Posix());

    [[nodiscard]] static uint32_t Crc32(std::string_view bytes);
    [[nodiscard]] static bool SameValue(const PrefsValue& a, const PrefsValue& b);
};

}  // namespace engine
