/*
 * Saves linked program binaries to disk and turns them back into programs. Store writes the magic,
 * driver text, text hash, format, binary length, checksum and binary; Load reads the same fields
 * in the same order through Reader and checks them before handing the binary to the driver. A
 * change of layout must be made in both, with a new kMagic so that older files are refused. Load
 * returns 0 for whatever it cannot use, and a later Store under that name replaces the file.
 */
#include "engine/render/gl/GlProgramCache.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

using namespace gl;

namespace {

constexpr char kMagic[8] = {'M', 'M', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::uint32_t kMaxDriverText = 4096;
// 67,108,864 bytes. Store refuses larger binaries as well, so it writes none that Load would
// reject for their size.
constexpr std::uint32_t kMaxBinary = 64u << 20;

std::string GlText(GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return s != nullptr ? s : "";
}

template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Reads the file's fields in order; any read past the end marks it damaged.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
    bool isShort = false;
    template <class T>
    T Get() {
        T value{};
        // A failed read returns zero and leaves the position where it was, so Load can read
        // several fields in a row and test isShort once afterwards.
        if (at + sizeof value > bytes.size()) {
            isShort = true;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
    std::string_view Take(std::size_t n) {
        if (at + n > bytes.size()) {
            isShort = true;
            return {};
        }
        const std::string_view v(bytes.data() + at, n);
        at += n;
        return v;
    }
};

}  // namespace

// Each byte is xored in before the multiply. Passing one call's result as the next call's seed
// hashes the pieces as if they were joined.
std::uint64_t GlProgramCache::Hash(std::string_view text, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

GlProgramCache::GlProgramCache(std::string folder) : directory(std::move(folder)) {
    if (directory.empty() || glGetProgramBinary == nullptr || glProgramBinary == nullptr ||
        glProgramParameteri == nullptr)
        return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;  // e.g. Mesa with its own shader cache switched off
    driver = GlText(GL_VENDOR) + "\n" + GlText(GL_RENDERER) + "\n" + GlText(GL_VERSION);
    isEnabled = true;
}

// Characters other than letters, digits and '-' become '_', so "a b" gives a_b.bin. Names that
// differ only in such characters lead to the same file.
std::string GlProgramCache::PathFor(std::string_view name) const {
    std::string file;
    for (const char c : name)
        file += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-') ? c : '_';
    return (std::filesystem::path(directory) / (file + ".bin")).string();
}

std::uint32_t GlProgramCache::Load(std::string_view name, std::uint64_t textHash) {
    if (!isEnabled) return 0;
    const std::string path = PathFor(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto reject = [&](const char* why) {
        ++counts.rejected;
        Log::Info("Program cache: ", path, " ", why, "; compiling '", name, "'");
        return 0u;
    };
    Reader r{bytes};
    if (r.Take(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
        return reject("is not a program cache file");
    const auto driverLength = r.Get<std::uint32_t>();
    if (r.isShort || driverLength > kMaxDriverText) return reject("is damaged");
    const std::string_view fileDriver = r.Take(driverLength);
    const auto fileHash = r.Get<std::uint64_t>();
    const auto format = r.Get<std::uint32_t>();
    const auto length = r.Get<std::uint32_t>();
    const auto checksum = r.Get<std::uint64_t>();
    // With a 60-byte driver text the fields end at 36 + 60 = 96, so a 1000-byte binary needs a
    // file of exactly 1096 bytes; missing and extra bytes are both refused.
    if (r.isShort || length > kMaxBinary || r.at + length != bytes.size()) return reject("is damaged");
    const std::string_view binary = r.Take(length);
    if (Hash(binary) != checksum) return reject("is damaged (checksum)");
    if (fileDriver != driver) return reject("was made by another graphics driver");
    if (fileHash != textHash) return reject("was made from other shader text");
    const GLuint program = glCreateProgram();
    // The driver may refuse a binary even when its identity text matches, so the link status
    // decides. On success the caller owns the program, as the cache keeps no record of it.
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        glDeleteProgram(program);
        return reject("was refused by the graphics driver");
    }
    ++counts.loaded;
    return program;
}

void GlProgramCache::Store(std::string_view name, std::uint64_t textHash, std::uint32_t program) {
    if (!isEnabled || program == 0) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return;
    std::string binary(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced; the stored length and checksum must
    // cover just those written.
    binary.resize(static_cast<std::size_t>(written));

    std::string file(kMagic, sizeof kMagic);
    Put(file, static_cast<std::uint32_t>(driver.size()));
    file += driver;
    Put(file, textHash);
    Put(file, static_cast<std::uint32_t>(format));
    Put(file, static_cast<std::uint32_t>(binary.size()));
    Put(file, Hash(binary));
    file += binary;

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(directory, ec);
    const std::string path = PathFor(name), temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename. Writing beside the target and then
        // renaming means that a run stopped midway leaves a .tmp file rather than a half-written
        // .bin.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            Log::Error("Program cache: cannot write ", temporary);
            return;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        Log::Error("Program cache: cannot write ", path, ": ", ec.message());
        fs::remove(temporary, ec);
        return;
    }
    ++counts.stored;
}

}  // namespace engine
