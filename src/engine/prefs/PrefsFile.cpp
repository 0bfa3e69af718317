/*
 * Turns preferences into checksummed text, one value per line, and moves that text to and from the
 * disk. To save, the caller starts from the header, adds a line per key with AppendLine, closes
 * the text with Seal and hands it to WriteAtomic, which goes through a temporary file and a
 * rename. To load, Read fetches the bytes, retrying errors that may pass, and Parse accepts them
 * only when header, closing line, checksum and every value line agree. Disk access goes through
 * the PrefsFileSystem passed in, whose calls report errno values with 0 for success.
 */
#include "engine/prefs/PrefsFile.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Bits leave from the low end, and the reflected CRC-32 polynomial is mixed in when a 1
        // drops out. Entry 128 shifts seven times down to 1, then the eighth round gives
        // 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

constexpr char kHex[] = "0123456789ABCDEF";

// Space separates fields and newline ends a line, so neither may appear raw, and '%' starts an
// escape. The unsigned parameter matters: as signed chars, bytes from 0x80 up would be negative
// and count as control bytes. UTF-8 text passes unchanged.
bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == '%' || c == 0x7f; }

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // only the upper case that is written, so no altered byte reads as the same value
}

// Reverses AppendEscaped: "a%20b" gives "a b". On failure out holds the part decoded so far, so
// callers must not use it.
bool Unescape(std::string_view token, std::string& out) {
    out.clear();
    out.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        auto c = static_cast<unsigned char>(token[i]);
        if (c == '%') {
            // Both digits must lie inside the token: "%4" fails, since 0 + 2 reaches its size of
            // 2, while "%41" passes.
            if (i + 2 >= token.size()) return false;
            int hi = HexDigit(token[i + 1]), lo = HexDigit(token[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (NeedsEscape(c)) {
            // AppendEscaped never leaves such a byte raw, so finding one means the token was not
            // written by it.
            return false;
        } else {
            out.push_back(token[i]);
        }
    }
    return true;
}

// Takes exactly the eight digits AppendHex32 writes; out is set only on success.
bool ParseHex32(std::string_view token, uint32_t& out) {
    if (token.size() != 8) return false;
    uint32_t v = 0;
    for (char c : token) {
        int d = HexDigit(c);
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    out = v;
    return true;
}

void AppendHex32(std::string& out, uint32_t v) {
    // The highest digit goes first and zeros are kept, so 0x1F becomes 0000001F.
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHex[(v >> shift) & 15]);
}

// The whole token must be the number: "12x", a leading space and a value out of T's range all
// fail. from_chars ignores the locale, so a decimal comma setting cannot change how a float reads.
template <class T>
bool ParseNumber(std::string_view token, T& out) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits "type key value" at its two spaces, such as "i lives 3". An empty key or an empty text is
// legal, which makes "s", space, space the shortest valid line.
bool ParseLine(std::string_view line, std::string& key, PrefsValue& value, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (line.size() < 3 || line[1] != ' ') return fail("malformed line");
    // A space inside the key was written as %20, so the first space from position 2 on must end
    // the key.
    size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) return fail("line without value");
    if (!Unescape(line.substr(2, keyEnd - 2), key)) return fail("bad escape in key");
    std::string_view token = line.substr(keyEnd + 1);
    switch (line[0]) {
        case 's': {
            std::string text;
            if (!Unescape(token, text)) return fail("bad escape in text");
            value = std::move(text);
            return true;
        }
        case 'i': {
            int32_t v = 0;
            if (!ParseNumber(token, v)) return fail("bad integer");
            value = v;
            return true;
        }
        case 'f': {
            float v = 0.f;
            // The 'x' marks raw bits, the form AppendLine uses for NaN; other floats are decimal.
            if (!token.empty() && token[0] == 'x') {
                uint32_t bits = 0;
                if (!ParseHex32(token.substr(1), bits)) return fail("bad float bits");
                v = std::bit_cast<float>(bits);
            } else if (!ParseNumber(token, v)) {
                return fail("bad float");
            }
            value = v;
            return true;
        }
        default:
            return fail("unknown value type");
    }
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

/// Failures that another try a moment later may not meet again.
bool IsPassing(int err) {
    return err == EIO || err == EMFILE || err == ENFILE || err == ENOMEM || err == EAGAIN || err == EBUSY;
}

constexpr int kMaxInterruptions = 1000;  // EINTR: again at once, but never forever
// Three pauses allow four tries in all, with at most 0.26 seconds spent waiting.
constexpr double kReadPauses[] = {0.01, 0.05, 0.2};

/// Calls op until it gives something other than EINTR.
template <class Op>
int Uninterrupted(Op&& op) {
    // op returns an errno value. If all 1000 calls are interrupted, EINTR itself is returned and
    // the caller treats it as a failure.
    int err = 0;
    for (int i = 0; i < kMaxInterruptions; ++i) {
        err = op();
        if (err != EINTR) break;
    }
    return err;
}

// A write may take only part of the bytes: if 4 of 10 are accepted, the next round offers the
// remaining 6.
int WriteAll(PrefsFileSystem& fs, int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        size_t n = 0;
        if (int err = Uninterrupted([&] { return fs.Write(fd, p, left, n); })) return err;
        if (n == 0) return EIO;  // a write that makes no progress would loop forever
        p += n;
        left -= n;
    }
    return 0;
}

// An absent file is kept apart from a failure because it ends the retries at once and lets the
// store start fresh.
enum class Attempt { ok, missing, failed };

/// One open, inspect, read and close.
Attempt ReadOnce(PrefsFileSystem& fs, const std::string& path, size_t maxBytes, std::string& bytes, int& err,
                 std::string& why) {
    int fd = -1;
    err = Uninterrupted([&] { return fs.OpenForReading(path, fd); });
    if (err == ENOENT || err == ENOTDIR) return Attempt::missing;
    if (err) {
        why = ErrnoText(err);
        return Attempt::failed;
    }
    // Once the file is open, each return goes through here so that the descriptor is closed.
    auto finish = [&](Attempt result) {
        (void)fs.Close(fd);  // nothing written: a failed close loses nothing
        return result;
    };
    PrefsFileSystem::FileInfo info;
    // Inspecting the open descriptor rather than the path describes the very file being read, even
    // if the name is moved meanwhile.
    err = Uninterrupted([&] { return fs.Inspect(fd, info); });
    if (err) {
        why = ErrnoText(err);
        return finish(Attempt::failed);
    }
    // err is 0 here and when the file is too large, so IsPassing is false and ReadFile gives up
    // without another try.
    if (!info.isRegular) {
        why = "not a regular file";
        return finish(Attempt::failed);
    }
    auto tooLarge = [&] {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return finish(Attempt::failed);
    };
    // Checked before the reserve below, so a huge reported size never becomes a huge allocation.
    if (info.size > maxBytes) return tooLarge();
    bytes.clear();
    bytes.reserve(size_t(info.size));
    char buf[16384];
    for (;;) {
        size_t n = 0;
        err = Uninterrupted([&] { return fs.Read(fd, buf, sizeof buf, n); });
        if (err) {
            why = ErrnoText(err);
            return finish(Attempt::failed);
        }
        if (n == 0) break;
        // The size can change while it is read (or lie, as in /proc): the cap holds on what arrives.
        if (bytes.size() + n > maxBytes) return tooLarge();
        bytes.append(buf, n);
    }
    return finish(Attempt::ok);
}

}  // namespace

// Standard CRC-32, starting from all ones and inverted at the end: "123456789" gives 0xCBF43926
// and empty input gives 0.
uint32_t PrefsFile::Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Floats compare by bits, so a NaN equals an identical NaN and setting it again makes no new
// change, while 0 and -0 count as different. The type counts too: integer 1 is not float 1.
bool PrefsFile::SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Appends to out without clearing it. The case numbers follow the order of the types in
// PrefsValue, so reordering the variant would break this switch and PlayerPrefs::TypeOf.
void PrefsFile::AppendLine(std::string& out, std::string_view key, const PrefsValue& value) {
    char buf[32];
    switch (value.index()) {
        case 0:
            out += "s ";
            AppendEscaped(out, key);
            out.push_back(' ');
            AppendEscaped(out, std::get<std::string>(value));
            break;
        case 1: {
            out += "i ";
            AppendEscaped(out, key);
            out.push_back(' ');
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<int32_t>(value));
            out.append(buf, r.ptr);
            break;
        }
        default: {
            out += "f ";
            AppendEscaped(out, key);
            out.push_back(' ');
            float f = std::get<float>(value);
            if (std::isnan(f)) {
                // A NaN's sign and payload do not survive decimal text.
                out.push_back('x');
                AppendHex32(out, std::bit_cast<uint32_t>(f));
            } else {
                // Without a precision, to_chars gives the shortest text that reads back as the
                // same float, so 0.1f is stored as 0.1. Infinities and -0 survive this way as
                // well.
                auto r = std::to_chars(buf, buf + sizeof buf, f);
                out.append(buf, r.ptr);
            }
            break;
        }
    }
    out.push_back('\n');
}

// Call it once, after the last value line. The checksum is taken before the closing line is added,
// so it covers the header and the values but not "#end" itself; lineCount leaves out the header.
void PrefsFile::Seal(std::string& text, size_t lineCount) {
    uint32_t crc = Crc32(text);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, lineCount);
    text += "#end ";
    text.append(buf, r.ptr);
    text.push_back(' ');
    AppendHex32(text, crc);
    text.push_back('\n');
}

// All or nothing: values gather in a local map and out changes only when the whole text has
// passed.
bool PrefsFile::Parse(std::string_view text, PrefsValues& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (text.substr(0, header.size()) != header) {
        return fail(text.starts_with("#manoamano-prefs ") ? "unknown format version"
                                                          : "not a preference file");
    }
    if (text.size() <= header.size() || text.back() != '\n') return fail("truncated");
    // The search starts just before the final newline, finds the one ending the previous line, and
    // steps past it to the '#' of the closing line.
    size_t footerStart =
        text.rfind('\n', text.size() - 2) + 1;  // rfind never misses: the header ends in '\n'
    std::string_view footer = text.substr(footerStart, text.size() - footerStart - 1);
    if (!footer.starts_with("#end ")) return fail("truncated");
    std::string_view rest = footer.substr(5);
    size_t space = rest.find(' ');
    size_t count = 0;
    uint32_t crc = 0;
    if (space == std::string_view::npos || !ParseNumber(rest.substr(0, space), count) ||
        !ParseHex32(rest.substr(space + 1), crc)) {
        return fail("bad closing line");
    }
    // Covers the same bytes Seal summed, and runs before any value line is decoded.
    if (Crc32(text.substr(0, footerStart)) != crc) return fail("checksum mismatch");

    PrefsValues values;
    size_t lines = 0;
    std::string key;
    for (size_t pos = header.size(); pos < footerStart;) {
        // Always found, because the byte just before footerStart is a newline.
        size_t eol = text.find('\n', pos);
        PrefsValue value;
        std::string why;
        if (!ParseLine(text.substr(pos, eol - pos), key, value, &why)) {
            return fail(why + " at line " + std::to_string(lines + 2));
        }
        if (!values.emplace(key, std::move(value)).second) return fail("key twice: " + key);
        ++lines;
        pos = eol + 1;
    }
    // The count sits outside the checksummed bytes, so it needs this check of its own.
    if (lines != count) return fail("line count mismatch");
    out = std::move(values);
    return true;
}

PrefsFile::ReadResult PrefsFile::ReadFile(const std::string& path, std::string& text, std::string* error,
                                          PrefsFileSystem& fs, size_t maxBytes) {
    std::string bytes, why;
    for (size_t attempt = 0;; ++attempt) {
        int err = 0;
        switch (ReadOnce(fs, path, maxBytes, bytes, err, why)) {
            case Attempt::ok:
                text = std::move(bytes);
                return ReadResult::ok;
            case Attempt::missing:
                if (error) *error = ErrnoText(err);
                return ReadResult::missing;
            case Attempt::failed:
                break;
        }
        // attempt counts from 0, so the fourth try, with attempt at 3, is the last and no pause is
        // looked up beyond the array.
        if (!IsPassing(err) || attempt == std::size(kReadPauses)) {
            if (error) *error = attempt > 0 ? why + " (" + std::to_string(attempt + 1) + " tries)" : why;
            return ReadResult::unreadable;
        }
        fs.Pause(kReadPauses[attempt]);
    }
}

// Skips Parse: DiskWriter compares these raw bytes with what it last wrote before linking the file
// as the backup.
bool PrefsFile::ReadBytes(const std::string& path, std::string& text, std::string* error, bool* isMissing,
                          PrefsFileSystem& fs) {
    const ReadResult result = ReadFile(path, text, error, fs);
    if (isMissing) *isMissing = result == ReadResult::missing;
    return result == ReadResult::ok;
}

PrefsFile::ReadResult PrefsFile::Read(const std::string& path, std::string& text, PrefsValues& out,
                                      std::string* error, PrefsFileSystem& fs) {
    // A local buffer keeps the caller's text untouched unless the file both reads and parses.
    std::string bytes;
    const ReadResult result = ReadFile(path, bytes, error, fs);
    if (result != ReadResult::ok) return result;
    if (!Parse(bytes, out, error)) return ReadResult::damaged;
    text = std::move(bytes);
    return ReadResult::ok;
}

std::string PrefsFile::TemporaryFor(const std::string& path) {
    // Staying in the same folder keeps the rename within one file system, and the process id keeps
    // two running games apart. Writes to one path within a process share the name, so they must
    // not overlap.
    return path + ".tmp." + std::to_string(::getpid());
}

void PrefsFile::RemoveStaleTemporaries(const std::string& path, PrefsFileSystem& fs) {
    const std::string folder = PrefsFileSystem::FolderOf(path);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    // The backup needs its own call, since "prefs.bak.tmp.7" does not start with "prefs.tmp".
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp";
    std::vector<std::string> names;
    if (fs.List(folder, names) != 0) return;
    for (const std::string& name : names) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        bool isStale = rest.empty();  // the shared name older builds used
        if (rest.size() > 1 && rest[0] == '.') {
            long pid = 0;
            const auto [last, failure] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
            // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves
            // it gone; a permission error means it is alive, so its file stays. Zero and negative
            // ids are excluded because kill reads them as process groups.
            isStale = failure == std::errc() && last == rest.data() + rest.size() && pid > 0 &&
                      ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        }
        if (isStale) (void)fs.Remove(folder + "/" + name);
    }
}

// Until the rename, path keeps its old content, so a failure up to then costs only the temporary
// file.
bool PrefsFile::WriteAtomic(const std::string& path, std::string_view text, std::string* error,
                            PrefsFileSystem& fs) {
    const std::string tmp = TemporaryFor(path);
    auto fail = [&](const char* step, const std::string& file, int err) {
        if (error) *error = std::string(step) + " " + file + ": " + ErrnoText(err);
        return false;
    };
    if (text.size() > maxFileBytes) {
        if (error)
            *error = "a save of " + std::to_string(text.size()) + " bytes is larger than the file may be";
        return false;
    }
    int fd = -1;
    if (int err = Uninterrupted([&] { return fs.Create(tmp, fd); })) return fail("cannot create", tmp, err);
    int err = WriteAll(fs, fd, text);
    // The data must reach the device before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (!err) err = Uninterrupted([&] { return fs.Sync(fd); });
    // A failed close can report a write the device refused late (NFS, quotas): not saved then.
    const int closeErr = fs.Close(fd);
    // An earlier error takes precedence. EINTR is ignored because Sync has already succeeded by
    // then.
    if (!err && closeErr != EINTR) err = closeErr;
    if (!err) err = Uninterrupted([&] { return fs.Rename(tmp, path); });
    if (err) {
        (void)fs.Remove(tmp);
        return fail("cannot write", tmp, err);
    }
    // Until the folder is on the device, a power cut can bring the old name back. Some file systems
    // refuse to sync a folder at all; the rename itself is as safe as they make it.
    err = Uninterrupted([&] { return fs.SyncFolder(PrefsFileSystem::FolderOf(path)); });
    // A false result from here differs from the others: path already holds the new text, only its
    // durability is in doubt.
    if (err && err != EINVAL && err != ENOTSUP && err != EOPNOTSUPP && err != EACCES && err != EPERM &&
        err != EROFS)
        return fail("cannot sync the folder of", path, err);
    return true;
}

}  // namespace engine
