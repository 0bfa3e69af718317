#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

constexpr char kHex[] = "0123456789ABCDEF";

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

bool Unescape(std::string_view token, std::string& out) {
    out.clear();
    out.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        auto c = static_cast<unsigned char>(token[i]);
        if (c == '%') {
            if (i + 2 >= token.size()) return false;
            int hi = HexDigit(token[i + 1]), lo = HexDigit(token[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (NeedsEscape(c)) {
            return false;
        } else {
            out.push_back(token[i]);
        }
    }
    return true;
}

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
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHex[(v >> shift) & 15]);
}

template <class T>
bool ParseNumber(std::string_view token, T& out) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseLine(std::string_view line, std::string& key, PrefsValue& value, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (line.size() < 3 || line[1] != ' ') return fail("malformed line");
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

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool SyncToDevice(int fd) {
#ifdef __APPLE__
    // fsync alone leaves the data in the drive's cache on Apple systems.
    if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

void SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse to sync a folder; the rename itself is still atomic there.
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

uint32_t PrefsFile::Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool PrefsFile::SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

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
                auto r = std::to_chars(buf, buf + sizeof buf, f);
                out.append(buf, r.ptr);
            }
            break;
        }
    }
    out.push_back('\n');
}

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
    if (Crc32(text.substr(0, footerStart)) != crc) return fail("checksum mismatch");

    PrefsValues values;
    size_t lines = 0;
    std::string key;
    for (size_t pos = header.size(); pos < footerStart;) {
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
    if (lines != count) return fail("line count mismatch");
    out = std::move(values);
    return true;
}

bool PrefsFile::ReadBytes(const std::string& path, std::string& text, std::string* error, bool* isMissing) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        int err = errno;
        if (isMissing) *isMissing = err == ENOENT || err == ENOTDIR;  // no file, or no folder for it
        if (error) *error = ErrnoText(err);
        return false;
    }
    if (isMissing) *isMissing = false;
    std::string bytes;
    char buf[16384];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    bool isBad = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (isBad) {
        if (error) *error = ErrnoText(err);
        return false;
    }
    text = std::move(bytes);
    return true;
}

PrefsFile::ReadResult PrefsFile::Read(const std::string& path, std::string& text, PrefsValues& out,
                                      std::string* error) {
    std::string bytes;
    bool isMissing = false;
    if (!ReadBytes(path, bytes, error, &isMissing))
        return isMissing ? ReadResult::missing : ReadResult::damaged;
    if (!Parse(bytes, out, error)) return ReadResult::damaged;
    text = std::move(bytes);
    return ReadResult::ok;
}

std::string PrefsFile::TemporaryFor(const std::string& path) {
    return path + ".tmp." + std::to_string(::getpid());
}

void PrefsFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp";
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        bool isStale = rest.empty();  // the shared name older builds used
        if (rest.size() > 1 && rest[0] == '.') {
            long pid = 0;
            const auto [last, failure] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
            isStale = failure == std::errc() && last == rest.data() + rest.size() && pid > 0 &&
                      ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        }
        if (isStale) ::unlink(it->path().c_str());
    }
}

bool PrefsFile::WriteAtomic(const std::string& path, std::string_view text, std::string* error) {
    const std::string tmp = TemporaryFor(path);
    auto fail = [&](const char* step, int err) {
        if (error) *error = std::string(step) + " " + tmp + ": " + ErrnoText(err);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create", errno);
    if (!WriteAll(fd, text) || !SyncToDevice(fd)) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write", err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot write", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename", err);
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace engine
