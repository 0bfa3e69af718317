/*
 * Checks the secure store, which encrypts values and keeps them as Base64 text in the ordinary
 * preference store. Init reads or draws a three-digit installation number, stores it under a
 * bootstrap key, and builds from it the working key used for the values. The tests follow that
 * path through first start, restart, deletion and damage, and compare results with an encryption
 * made directly with Nettle. A value that can't be read must give the caller's default and stay as
 * it is. The fixture fixes the key parts and the number and counts the draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "SaveTestSupport.h"
#include "game/save/SecurePlayerPrefs.h"
#include "platform/Crypto.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using testing::ReferenceEncrypt;
using testing::ReferenceEncryptRaw;
using testing::testBootstrapKey;
using testing::testWorkingKey;

class SecurePlayerPrefsTest : public testing::SaveFixture {};

TEST_F(SecurePlayerPrefsTest, StoredFormLengths) {
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::SetInt("k", 120);
    const std::string stored = PlayerPrefs::GetString("k");
    // Three characters are padded to one block of 8 bytes. Base64 turns these into 12 characters,
    // the last of them an equals sign because 8 is not a multiple of 3.
    EXPECT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored.back(), '=');
    // A text that exactly fills a block gets a whole extra block of padding, so 8 characters
    // become 16 bytes and then 24 characters.
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("12345678").size(), 24u);
}

TEST_F(SecurePlayerPrefsTest, EveryLengthMatchesAnIndependentEncryption) {
    SecurePlayerPrefs::Init();
    // Lengths 0 to 17 cover both sides of the block limits at 8 and 16, where the padding grows to
    // a full block.
    for (size_t n = 0; n <= 17; ++n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += char('a' + i);
        const std::string expected = ReferenceEncrypt(testWorkingKey, text);
        // The inner part is the padded size and the rest rounds it up to Base64 groups. For n = 7
        // that is 8 bytes and 12 characters, for n = 8 it is 16 bytes and 24 characters.
        EXPECT_EQ(expected.size(), 4 * ((8 * (n / 8 + 1) + 2) / 3)) << n;
        EXPECT_EQ(SecurePlayerPrefs::Encrypt(text), expected) << n;
        // Decrypting the reference text, not the store's own output, keeps matching mistakes in
        // both directions from cancelling out.
        EXPECT_EQ(SecurePlayerPrefs::Decrypt(expected), text) << n;
    }
}

TEST_F(SecurePlayerPrefsTest, FreshInstallationDrawsOneNumberStoredUnderTheBootstrapKey) {
    EXPECT_FALSE(SecurePlayerPrefs::isInitialized());
    SecurePlayerPrefs::Init();
    EXPECT_TRUE(SecurePlayerPrefs::isInitialized());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{testing::testSettings.randKey});
    // The working key contains the number, so it can't be used to read that number. The number is
    // stored under Ab12xyzq instead; the working key then has 417 in place of xyz.
    EXPECT_EQ(PlayerPrefs::GetString(SecurePlayerPrefs::RandKey()),
              ReferenceEncrypt(testBootstrapKey, "417"));
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gameData_normicoins", 0), 0);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gameData_storyMode_playerEnergy", 5), 5);
}

TEST_F(SecurePlayerPrefsTest, InitTwiceAndAfterARestartKeepsTheSameKey) {
    SecurePlayerPrefs::Init();
    const std::string first = SecurePlayerPrefs::Encrypt("same");
    SecurePlayerPrefs::SetInt("coins", 250);
    // A second Init in the same run must neither draw again nor change the key.
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("same"), first);
    nextNumber = 999;  // a second draw would change the key
    Restart();
    // After the restart the number can only come from the preference store, which still holds 417.
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("same"), first);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(first, ReferenceEncrypt(testWorkingKey, "same"));
}

TEST_F(SecurePlayerPrefsTest, AnotherInstallationsValuesReadAsDefaults) {
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::SetInt("coins", 250);
    const std::string ours = PlayerPrefs::GetString("coins");
    PlayerPrefs::Open("");  // another phone
    // DES ignores the lowest bit of each key byte, so 417 and 517 would give the same key. The
    // last digit changes from 7 to 8 here, which does change it.
    nextNumber = 518;
    Restart();
    SecurePlayerPrefs::Init();
    EXPECT_NE(SecurePlayerPrefs::Encrypt("250"), ours);
    // Copies the first phone's encrypted text unchanged. Under the new key it doesn't decrypt to a
    // valid value, so the default -3 comes back.
    PlayerPrefs::SetString("coins", ours);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins", -3), -3);
}

TEST_F(SecurePlayerPrefsTest, ReadsBeforeInitInitialiseFirst) {
    // The key is missing, yet this read must still initialise the store, as the next check shows.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_TRUE(SecurePlayerPrefs::isInitialized());
    SecurePlayerPrefs::SetString("s", "hola");
    EXPECT_EQ(SecurePlayerPrefs::GetString("s"), "hola");
}

TEST_F(SecurePlayerPrefsTest, TypedValuesRoundTrip) {
    SecurePlayerPrefs::Init();
    for (int32_t v : {0, 1, -1, 120, INT_MAX, INT_MIN}) {
        SecurePlayerPrefs::SetInt("i", v);
        // The default 5 is not among the tested values, so a failed read can't pass as a correct
        // one.
        EXPECT_EQ(SecurePlayerPrefs::GetInt("i", 5), v);
        EXPECT_EQ(SecurePlayerPrefs::Decrypt(PlayerPrefs::GetString("i")), std::to_string(v));
    }
    for (float v : {0.f, 0.1f, -2.5f, 1e20f, 3.4028235e38f}) {
        SecurePlayerPrefs::SetFloat("f", v);
        // The comparison is exact, so the stored text must carry enough digits to give back the
        // same float.
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("f", 7.f), v);
    }
    SecurePlayerPrefs::SetString("s", "gameData*ids/with spaces");
    EXPECT_EQ(SecurePlayerPrefs::GetString("s"), "gameData*ids/with spaces");
    SecurePlayerPrefs::SetBool("b", true);
    EXPECT_EQ(SecurePlayerPrefs::Decrypt(PlayerPrefs::GetString("b")), "1");
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("b"));
}

TEST_F(SecurePlayerPrefsTest, GetBoolIsTrueOnlyForOneOrATrueDefault) {
    SecurePlayerPrefs::Init();
    struct Case {
        const char* stored;  // nullptr: missing
        bool defaultValue;
        bool expected;
    };
    // A stored 1 gives true, also with spaces around it, and a stored 2 does not. A default of
    // true wins in each case here, even over a stored 0.
    const Case cases[] = {{"1", false, true},      {"2", false, false},  {"0", false, false},
                          {nullptr, false, false}, {" 1 ", false, true}, {"0", true, true},
                          {nullptr, true, true},   {"x", true, true}};
    for (const auto& c : cases) {
        // Removes the value of the previous case, so that a null entry really tests a missing key.
        PlayerPrefs::DeleteKey("b");
        if (c.stored) SecurePlayerPrefs::SetString("b", c.stored);
        EXPECT_EQ(SecurePlayerPrefs::GetBool("b", c.defaultValue), c.expected)
            << (c.stored ? c.stored : "missing") << " " << c.defaultValue;
    }
}

TEST_F(SecurePlayerPrefsTest, GetStringDefaults) {
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_EQ(SecurePlayerPrefs::GetString("missing"), "");
    PlayerPrefs::SetString("empty", "");
    // An empty text written directly to the preference store counts as no value and gives the
    // default.
    EXPECT_EQ(SecurePlayerPrefs::GetString("empty", "none"), "none");
    // A stored text equal to the default is returned without decrypting it.
    PlayerPrefs::SetString("literal", "none");
    EXPECT_EQ(SecurePlayerPrefs::GetString("literal", "none"), "none");
    SecurePlayerPrefs::SetString("blank", "");
    // An empty text written through the secure store is encrypted to a block of padding. The
    // stored text is therefore not empty, and the read gives the empty value instead of the
    // default.
    EXPECT_EQ(SecurePlayerPrefs::GetString("blank", "none"), "");
}

TEST_F(SecurePlayerPrefsTest, NonAsciiBytesReadBackAsQuestionMarks) {
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::SetString("s", "ni\xC3\xB1o \xC2\xA1gol!");  // "niño ¡gol!"
    // The replacement works on bytes, not characters: ñ and ¡ take two bytes each in UTF-8 and
    // become two question marks each.
    EXPECT_EQ(SecurePlayerPrefs::GetString("s"), "ni??o ??gol!");
}

TEST_F(SecurePlayerPrefsTest, IntegerParse) {
    // Spaces, tabs and line breaks around the number are dropped and one sign is accepted, but the
    // rest must be digits only. One above INT_MAX gives no value; it neither wraps round nor stops
    // at the limit.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t-5\r\n", -5},
        {"+7", 7},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", {}},
        {"12a", {}},
        {"", {}},
        {"  ", {}},
        {"+-5", {}},
        {"- 5", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"1.0", {}},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(SecurePlayerPrefs::ParseInt(text), expected) << '"' << text << '"';
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(SecurePlayerPrefsTest, FloatsUseTheLocalesDecimalSeparator) {
    // The locale takes ownership of the facet and deletes it, so the plain new needs no matching
    // delete.
    SecurePlayerPrefs::UseNumberLocale(std::locale(std::locale::classic(), new CommaDecimal));
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(SecurePlayerPrefs::Decrypt(PlayerPrefs::GetString("f")), "1,5");
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("f"), 1.5f);
    SecurePlayerPrefs::SetString("g", "1.5");  // written under another locale
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("g", -1.f), -1.f);
    // The locale applies to each conversion and not to the stored entry. After the switch, 1.5
    // becomes readable and 1,5 stops being so.
    SecurePlayerPrefs::UseNumberLocale(std::locale::classic());
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("g"), 1.5f);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("f", -1.f), -1.f);
}

TEST_F(SecurePlayerPrefsTest, FloatParse) {
    // The whole text must be a number in the current locale, so 1.5x and 1,5 give no value.
    // Neither does 1e999, which is beyond the float range.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.1", 0.1f}, {" -2.5 ", -2.5f}, {"1e20", 1e20f}, {"7", 7.f},  {"", {}},
        {"abc", {}},   {"1.5x", {}},      {"1e999", {}},   {"1,5", {}},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(SecurePlayerPrefs::ParseFloat(text), expected) << '"' << text << '"';
    // NaN is not equal to itself, so the result is tested with isnan and not with a comparison.
    EXPECT_TRUE(std::isnan(*SecurePlayerPrefs::ParseFloat(SecurePlayerPrefs::FloatToText(NAN))));
    EXPECT_EQ(SecurePlayerPrefs::ParseFloat(SecurePlayerPrefs::FloatToText(-INFINITY)), -INFINITY);
}

// Bad stored values: the caller's default, the value left as it was, a log line only when asked.
TEST_F(SecurePlayerPrefsTest, BadStoredValuesGiveTheDefault) {
    SecurePlayerPrefs::Init();
    const std::string block8 = "12345678";
    // Encrypts two full blocks without padding. Its first 16 Base64 characters hold 12 bytes,
    // which is not a whole number of blocks.
    const std::string sixteen = ReferenceEncryptRaw(testWorkingKey, "1234567812345678");
    std::string withLineBreak = ReferenceEncrypt(testWorkingKey, "250");
    withLineBreak.insert(4, 1, '\n');
    struct Case {
        const char* name;
        std::string stored;
        bool logs;  // empty texts are not even decrypted
    };
    // Each row breaks a different step: the Base64 decoding, the block size, the key or the
    // padding. Valid padding ends in a byte from 1 to 8. The wrong padding row ends in the
    // character 8, whose byte value is 56, and the zero padding row ends in 0.
    const Case cases[] = {
        {"clear text", "5", true},
        {"clear word", "hello", true},
        {"other key", ReferenceEncrypt("Zz99417q", "250"), true},
        {"bootstrap key", ReferenceEncrypt(testBootstrapKey, "250"), true},
        {"not Base64", "@@@@", true},
        {"Base64 with a line break", withLineBreak, true},
        {"wrong padding", ReferenceEncryptRaw(testWorkingKey, block8), true},
        {"zero padding", ReferenceEncryptRaw(testWorkingKey, std::string("1234567\0", 8)), true},
        {"truncated block", sixteen.substr(0, 16), true},  // 12 bytes
        {"empty Base64", "====", true},
        {"empty text", "", false},
    };
    for (bool logOn : {false, true}) {
        SecurePlayerPrefs::setLogErrorsEnabled(logOn);
        for (const auto& c : cases) {
            PlayerPrefs::SetString("k", c.stored);
            // A new capture for each case keeps the lines of earlier cases out of the checks
            // below.
            engine::LogCapture log;
            EXPECT_EQ(SecurePlayerPrefs::GetInt("k", 77), 77) << c.name;
            EXPECT_EQ(SecurePlayerPrefs::GetFloat("k", 7.5f), 7.5f) << c.name;
            EXPECT_EQ(SecurePlayerPrefs::GetString("k", "dflt"), "dflt") << c.name;
            EXPECT_FALSE(SecurePlayerPrefs::GetBool("k")) << c.name;
            EXPECT_FALSE(SecurePlayerPrefs::Decrypt(c.stored)) << c.name;
            // Failed reads must not delete or rewrite the stored text.
            EXPECT_EQ(PlayerPrefs::GetString("k"), c.stored) << c.name;
            EXPECT_EQ(log.ErrorCount(), 0) << c.name;
            // A line is expected exactly when logging is on and the case has a text to decrypt. It
            // is never logged as an error, and it must not contain the working key.
            EXPECT_EQ(!log.lines.empty(), logOn && c.logs) << c.name;
            for (const auto& line : log.lines) EXPECT_EQ(line.find(testWorkingKey), std::string::npos);
        }
    }
    SecurePlayerPrefs::setLogErrorsEnabled(false);
}

TEST_F(SecurePlayerPrefsTest, DecryptedTextThatIsNoNumberGivesTheDefault) {
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::setLogErrorsEnabled(true);
    SecurePlayerPrefs::SetString("k", "doce");
    engine::LogCapture log;
    // Here the decryption succeeds and only the number conversion fails. The log line has to name
    // the key in quotes.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("k", 3), 3);
    EXPECT_TRUE(log.Contains("\"k\""));
    PlayerPrefs::SetInt("plainInt", 5);  // a plain integer under a secure key
    EXPECT_EQ(SecurePlayerPrefs::GetInt("plainInt", 3), 3);
    SecurePlayerPrefs::setLogErrorsEnabled(false);
}

TEST_F(SecurePlayerPrefsTest, MigrationMovesPlainValuesByTypeName) {
    PlayerPrefs::SetInt("old_i", 42);
    PlayerPrefs::SetFloat("old_f", 2.5f);
    PlayerPrefs::SetString("old_s", "hola");
    PlayerPrefs::SetInt("old_I", 7);
    PlayerPrefs::SetInt("same", 9);
    // Each row gives the old key, the new key and the type name, which is compared exactly. In the
    // last row both keys are the same.
    const std::array<std::string, 3> rows[] = {
        {"old_i", "new_i", "int"},   {"old_f", "new_f", "float"}, {"old_s", "new_s", "text"},
        {"old_I", "new_I", "Int"},  // not "int": read as a text, and a plain integer has none
        {"missing", "new_m", "int"}, {"same", "same", "int"},
    };
    // With true the old keys are deleted after the move.
    SecurePlayerPrefs::securePlayerPrefs(rows, true);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("new_i", -1), 42);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("new_f", -1.f), 2.5f);
    EXPECT_EQ(SecurePlayerPrefs::GetString("new_s"), "hola");
    // The new key holds an encrypted empty text, so the read returns that text and not the default
    // x.
    EXPECT_EQ(SecurePlayerPrefs::GetString("new_I", "x"), "");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("new_I", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("new_m"));
    // A missing old value is still written, as 0, so the read does not give -1.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("new_m", -1), 0);
    // When the old and new names are equal, the deletion must not remove the value just written.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("same", -1), 9);
    for (const char* old : {"old_i", "old_f", "old_s", "old_I"})
        EXPECT_FALSE(PlayerPrefs::HasKey(old)) << old;
}

TEST_F(SecurePlayerPrefsTest, MigrationCanKeepTheOldKeys) {
    PlayerPrefs::SetInt("old", 42);
    const std::array<std::string, 3> rows[] = {{"old", "new", "int"}};
    SecurePlayerPrefs::securePlayerPrefs(rows, false);
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 42);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("new"), 42);
}

TEST_F(SecurePlayerPrefsTest, UnreadableInstallationNumberIsReplaced) {
    // Some entries can't be decrypted; others decrypt well but do not hold exactly three digits.
    // An empty text under the key counts as damaged too, and is treated like the others.
    const std::pair<const char*, std::string> damaged[] = {
        {"clear text", "417"},
        {"garbage", "!!"},
        {"two digits", ReferenceEncrypt(testBootstrapKey, "12")},
        {"not digits", ReferenceEncrypt(testBootstrapKey, "abc")},
        {"four digits", ReferenceEncrypt(testBootstrapKey, "4170")},
        {"empty", ""},
    };
    for (const auto& [name, stored] : damaged) {
        PlayerPrefs::Open("");
        PlayerPrefs::SetString(SecurePlayerPrefs::RandKey(), stored);
        PlayerPrefs::SetString("coins",
                               ReferenceEncrypt(testWorkingKey, "250"));  // written with the lost key
        nextNumber = 530;
        draws = 0;
        // Forgets the key in memory, so that Init has to read the damaged entry.
        Restart();
        engine::LogCapture log;
        SecurePlayerPrefs::Init();
        // The damage is reported once, then one new number is drawn and written over the old
        // entry.
        EXPECT_EQ(log.ErrorCount(), 1) << name;
        EXPECT_EQ(draws, 1) << name;
        EXPECT_EQ(PlayerPrefs::GetString(SecurePlayerPrefs::RandKey()),
                  ReferenceEncrypt(testBootstrapKey, "530"))
            << name;
        // The coins were encrypted with 417 and the key now contains 530, so the old value reads
        // as 0. New writes work again straight away.
        EXPECT_EQ(SecurePlayerPrefs::GetInt("coins", 0), 0) << name;
        SecurePlayerPrefs::SetInt("coins", 10);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("coins"), 10) << name;
        for (const auto& line : log.lines)
            EXPECT_EQ(line.find(SecurePlayerPrefs::RandKey()), std::string::npos);
    }
    // A plain integer can't go into the table above, which holds texts only, so it gets its own
    // run.
    PlayerPrefs::Open("");
    PlayerPrefs::SetInt(testing::testSettings.randKey, 417);  // a plain integer
    Restart();
    engine::LogCapture log;
    SecurePlayerPrefs::Init();
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SecurePlayerPrefsTest, DeleteAllKeepsLaterWritesReadable) {
    SecurePlayerPrefs::Init();
    PlayerPrefs::SetInt("plain", 1);
    SecurePlayerPrefs::SetInt("coins", 5);
    SecurePlayerPrefs::DeleteAll();
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("plain"));
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("coins"));
    // This value must survive the restart below although everything was deleted before it. That
    // works only if the installation number is still in the preference store after DeleteAll.
    SecurePlayerPrefs::SetInt("coins", 6);
    nextNumber = 999;
    Restart();
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins"), 6);
    // Deleting the number's own key must not lose it either: the next start still reads 6, and the
    // count stays at one draw for the whole test.
    SecurePlayerPrefs::DeleteKey(SecurePlayerPrefs::RandKey());
    Restart();
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins"), 6);
    EXPECT_EQ(draws, 1);
}

TEST_F(SecurePlayerPrefsTest, HasKeyAndDeleteKeySeeBothStores) {
    SecurePlayerPrefs::Init();
    PlayerPrefs::SetInt("plain", 1);
    SecurePlayerPrefs::SetInt("secure", 1);
    // Both kinds of value share one set of names, so these calls work on plain keys as well.
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("plain"));
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("secure"));
    SecurePlayerPrefs::DeleteKey("plain");
    SecurePlayerPrefs::DeleteKey("secure");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("plain"));
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("secure"));
}

TEST_F(SecurePlayerPrefsTest, SettingsFollowTheirCharacterRules) {
    using S = SecurePlayerPrefs::Settings;
    const std::string rk = testing::testSettings.randKey;
    const std::string rkLong = std::string(rk).append("A");
    // Dropping the first character before adding the underscore keeps the length at 34, so only
    // the character rule is broken.
    const std::string rkBadChar = rk.substr(1).append("_");
    EXPECT_TRUE(SecurePlayerPrefs::IsValid(testing::testSettings));
    // Each row breaks one rule in one field, such as a length, a capital letter or a digit. The
    // last row has the right length of four bytes but contains bytes outside ASCII.
    const S bad[] = {
        {"Ab1", "xyz", "q", rk},      {"Ab1-", "xyz", "q", rk},        {"Ab12", "xYz", "q", rk},
        {"Ab12", "xy1", "q", rk},     {"Ab12", "xyz", "Q", rk},        {"Ab12", "xyz", "qq", rk},
        {"Ab12", "xyz", "q", rkLong}, {"Ab12", "xyz", "q", rkBadChar}, {"Ab\xC3\xB1", "xyz", "q", rk},
    };
    for (const auto& s : bad) {
        engine::LogCapture log;
        EXPECT_FALSE(SecurePlayerPrefs::UseSettings(s));
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

TEST_F(SecurePlayerPrefsTest, BuiltInSettingsMakeAWorkingKey) {
    // Drops the fixture's settings and its counting number source, so a fixed source is set again
    // before Init.
    SecurePlayerPrefs::ResetToDefaults();
    SecurePlayerPrefs::UseNumberSource([](int, int) { return 123; });
    SecurePlayerPrefs::Init();
    EXPECT_EQ(SecurePlayerPrefs::RandKey().size(), 34u);
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("120").size(), 12u);
    SecurePlayerPrefs::SetInt("k", 120);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("k"), 120);
}

// A crypto that refuses everything: the store degrades to defaults without crashing.
class RefusingCrypto final : public platform::Crypto {
public:
    std::optional<platform::Bytes> DesEcbEncrypt(std::span<const uint8_t>,
                                                 std::span<const uint8_t>) const override {
        return std::nullopt;
    }
    std::optional<platform::Bytes> DesEcbDecrypt(std::span<const uint8_t>,
                                                 std::span<const uint8_t>) const override {
        return std::nullopt;
    }
    // This method can't return an empty optional, so the refusal is an empty text.
    std::string Base64Encode(std::span<const uint8_t>) const override { return ""; }
    std::optional<platform::Bytes> Base64Decode(std::string_view) const override { return std::nullopt; }
};

TEST_F(SecurePlayerPrefsTest, ACryptoDoubleReplacesNettle) {
    RefusingCrypto refusing;
    SecurePlayerPrefs::UseCrypto(&refusing);
    SecurePlayerPrefs::Init();
    // The capture starts after Init, so only the failed write is counted.
    engine::LogCapture log;
    SecurePlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("k", 8), 8);
    // The double is a local object, so it has to be detached before the test returns and it is
    // destroyed.
    SecurePlayerPrefs::UseCrypto(nullptr);
}

}  // namespace
}  // namespace game
