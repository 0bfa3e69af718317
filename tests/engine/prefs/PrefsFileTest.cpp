/*
 * Checks the text format of a save and how it reaches the disk. A text is a header, one line per
 * key and a closing seal made with the number of entries. Encode builds one from values, while
 * Sealed closes any body, even an invalid one. Most tests pass such texts to Parse, which must
 * return good ones exactly and refuse the rest; the last races two processes on WriteAtomic with
 * real files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsTestUtil.h"
#include "engine/prefs/TempFolder.h"

using engine::PrefsFile;
using engine::PrefsValue;
using engine::PrefsValues;

using prefstest::FloatKey;

namespace {

std::string Encode(const PrefsValues& values) {
    std::string text(PrefsFile::header);
    for (auto& [key, value] : values) PrefsFile::AppendLine(text, key, value);
    PrefsFile::Seal(text, values.size());
    return text;
}

// The seal fits the body as given, so when Parse refuses the text the reason is the content or the
// count, not damage. A count that differs from the number of lines is passed on purpose in some
// cases.
std::string Sealed(std::string body, size_t count) {
    std::string text = std::string(PrefsFile::header) + body;
    PrefsFile::Seal(text, count);
    return text;
}

// Includes zero, newline, space and %, and bytes that are not valid UTF-8 in this order.
std::string AllBytes() {
    std::string s;
    for (int c = 0; c < 256; ++c) s.push_back(static_cast<char>(c));
    return s;
}

// Holds the awkward cases: an empty key with an empty text, separators inside a key, and "%41",
// which would come back as "A" if the % itself were not escaped. It has no NaN, so whole maps can
// be compared with ==.
PrefsValues Sample() {
    return {{"gameData_stats_playedBefore", int32_t{1}},
            {"volume", 0.8f},
            {"name", std::string("¡Gol! Ñandú con espacios")},
            {"", std::string()},
            {"key with %, space\nand line", std::string("%41 stays literal")},
            {"bytes", AllBytes()},
            {"min", std::numeric_limits<int32_t>::min()},
            {"max", std::numeric_limits<int32_t>::max()}};
}

}  // namespace

TEST(PrefsFile, FloatsReadBackBitForBit) {
    const uint32_t bits[] = {
        0x00000000u, 0x80000000u,               // +0, -0
        0x3dcccccdu,                            // 0.1f
        0x00000001u, 0x807fffffu,               // smallest and largest denormals
        0x7f7fffffu, 0xff7fffffu,               // ±FLT_MAX
        0x7f800000u, 0xff800000u,               // ±infinity
        0x7fc00000u, 0xffc12345u, 0x7f800001u,  // NaNs with sign and payload, one signalling
        0x4b800001u, 0x3f7fffffu,
    };
    PrefsValues values;
    for (uint32_t b : bits) values.emplace(FloatKey(b), std::bit_cast<float>(b));
    PrefsValues back;
    std::string error;
    ASSERT_TRUE(PrefsFile::Parse(Encode(values), back, &error)) << error;
    // Compared as bits, since a NaN never equals itself and -0 equals +0.
    for (uint32_t b : bits) {
        ASSERT_TRUE(std::holds_alternative<float>(back[FloatKey(b)]));
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(back[FloatKey(b)])), b) << std::hex << b;
    }
}

TEST(PrefsFile, KeysAndTextsOfAnyBytesReadBack) {
    PrefsValues back;
    std::string error;
    std::string text = Encode(Sample());
    ASSERT_TRUE(PrefsFile::Parse(text, back, &error)) << error;
    EXPECT_EQ(back, Sample());
    // Readable where it can be: plain UTF-8 stays as is, only spaces and controls are escaped.
    EXPECT_NE(text.find("s name ¡Gol!%20Ñandú%20con%20espacios\n"), std::string::npos) << text;
}

TEST(PrefsFile, EveryTruncationAndEveryFlippedBitIsDetected) {
    const std::string good = Encode(Sample());
    // A refused text must leave the caller's map alone; the size check at the end relies on this
    // one entry.
    PrefsValues out{{"untouched", int32_t{1}}};
    // Runs from the empty text up to the one that lacks only its last byte.
    for (size_t n = 0; n < good.size(); ++n) {
        ASSERT_FALSE(PrefsFile::Parse(std::string_view(good).substr(0, n), out, nullptr)) << "length " << n;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            ASSERT_FALSE(PrefsFile::Parse(bad, out, nullptr)) << "byte " << i << " bit " << bit;
        }
    }
    EXPECT_EQ(out.size(), 1u);
}

TEST(PrefsFile, WellSealedButInvalidContentIsRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Apart from the first two, each text has a fitting seal, so only the named fault can cause
    // the refusal. For example, 2147483648 is one more than an int32_t holds, and x7fc0000 has
    // seven hex digits where a float's 32 bits need eight.
    const Case cases[] = {
        {"future version", "#manoamano-prefs 2\n#end 0 00000000\n"},
        {"not ours", "{\"volume\": 1}\n"},
        {"count too high", Sealed("i a 1\n", 2)},
        {"count too low", Sealed("i a 1\ni b 2\n", 1)},
        {"key twice", Sealed("i a 1\ns a x\n", 2)},
        {"unknown type", Sealed("d a 1\n", 1)},
        {"int overflow", Sealed("i a 2147483648\n", 1)},
        {"int with junk", Sealed("i a 12x\n", 1)},
        {"empty int", Sealed("i a \n", 1)},
        {"float junk", Sealed("f a 1.5.\n", 1)},
        {"short float bits", Sealed("f a x7fc0000\n", 1)},
        {"bad escape", Sealed("s a %G1\n", 1)},
        {"cut escape", Sealed("s a ab%4\n", 1)},
        {"raw space in value", Sealed("s a b c\n", 1)},
        {"no value", Sealed("s a\n", 1)},
        {"carriage return", Sealed("s a b\r\n", 1)},
    };
    for (const auto& c : cases) {
        PrefsValues out;
        std::string error;
        EXPECT_FALSE(PrefsFile::Parse(c.text, out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The counterpart to the cases above: an empty body with count 0 is accepted, so Sealed itself
    // makes texts that Parse takes.
    PrefsValues out;
    ASSERT_TRUE(PrefsFile::Parse(Sealed("", 0), out, nullptr));
    EXPECT_TRUE(out.empty());
}

// Two copies of the game saving the same file at once: every save succeeds and the file always holds one
// whole save, never a file the other process was still writing.
TEST(PrefsFile, TwoProcessesSavingTheSameFileNeverTearIt) {
    test::TempFolder folder;
    const std::string path = folder.File("prefs.dat");
    // Same key and length but different letters, so a file mixed from both saves equals neither
    // text.
    const std::string mine = Sealed("s who " + std::string(256 * 1024, 'a') + "\n", 1);
    const std::string theirs = Sealed("s who " + std::string(256 * 1024, 'b') + "\n", 1);
    // Written before the fork, so the file already holds a whole save when the race starts.
    ASSERT_TRUE(PrefsFile::WriteAtomic(path, mine, nullptr));
    constexpr int kSaves = 60;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An EXPECT in the child would not reach the parent's results, so the child reports its
        // failures as its exit status. That carries 8 bits, enough for at most 60.
        int failures = 0;
        for (int i = 0; i < kSaves; ++i) failures += PrefsFile::WriteAtomic(path, theirs, nullptr) ? 0 : 1;
        ::_exit(failures);
    }
    int failures = 0, torn = 0;
    std::string error, onDisk;
    for (int i = 0; i < kSaves; ++i) {
        if (!PrefsFile::WriteAtomic(path, mine, &error)) ++failures;
        // Both whole saves are fine, as either process may have written last; anything else counts
        // as torn.
        if (PrefsFile::ReadBytes(path, onDisk, nullptr) && onDisk != mine && onDisk != theirs) ++torn;
    }
    int status = 0;
    // Waiting comes before the folder is counted, because a child still saving could have a
    // temporary there.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(failures, 0) << error;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves the other process could not make";
    EXPECT_EQ(torn, 0);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}
