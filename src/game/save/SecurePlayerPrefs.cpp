/*
 * Turns typed values into text, encrypts them and hands them to the engine's preference store; a
 * read runs the same path backwards and ends in the caller's default when a step fails. Two keys
 * are at work: the bootstrap key, made from the settings alone, covers the installation number,
 * and the working key, which has that number in its middle, covers the values. Both draw on one
 * process-wide State behind S(). The getters, Encrypt and Decrypt run Init on first use, so
 * callers need no fixed start-up call.
 */
#include "game/save/SecurePlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SecureStoreSettings.h"
#include "platform/Crypto.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Both limits have three digits, which keeps the working key at 4 + 3 + 1 = 8 characters, the
// length of a DES key, and satisfies IsNumberText when the number is read back.
constexpr int minNumber = 100;
constexpr int maxNumber = 999;

// privateKey, numberText and isInit belong together: Init fills them and UseSettings clears them
// as a group. The fields below them are choices that survive UseSettings and return to these
// initial values in ResetToDefaults.
struct State {
    SecurePlayerPrefs::Settings settings = BuiltInSecureStoreSettings();
    std::string privateKey;  // empty until Init
    std::string numberText;  // the installation number in force
    bool isInit = false;
    bool logErrorsEnabled = false;
    const platform::Crypto* crypto = nullptr;
    SecurePlayerPrefs::NumberSource numberSource;
    std::optional<std::locale> numberLocale;
};

State& S() {
    static State state;
    return state;
}

const platform::Crypto& CryptoInUse() {
    static const platform::NettleCrypto nettle;
    return S().crypto ? *S().crypto : nettle;
}

// Worked out once and kept. Constructing the user's locale throws when the environment names one
// the system lacks, and the classic locale then stands in.
const std::locale& NumberLocale() {
    auto& loc = S().numberLocale;
    if (!loc) {
        try {
            loc = std::locale("");
        } catch (const std::exception&) {
            loc = std::locale::classic();
        }
    }
    return *loc;
}

bool IsAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class Pred>
bool AllOf(const std::string& s, size_t size, Pred pred) {
    return s.size() == size && std::all_of(s.begin(), s.end(), pred);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A key of the wrong length stops here, as the empty working key would before Init. Padding adds 1
// to 8 bytes, so the 3-digit number becomes one 8-byte block and 12 Base64 characters.
std::optional<std::string> EncryptWith(const std::string& keyText, std::string_view plain) {
    if (keyText.size() != platform::desKeySize) return std::nullopt;
    const auto& crypto = CryptoInUse();
    auto cipher = crypto.DesEcbEncrypt(AsBytes(keyText), platform::Pkcs7Pad(AsBytes(plain)));
    if (!cipher) return std::nullopt;
    return crypto.Base64Encode(*cipher);
}

std::optional<std::string> DecryptWith(const std::string& keyText, std::string_view encrypted,
                                       std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (keyText.size() != platform::desKeySize) return fail("the store has no usable key");
    const auto& crypto = CryptoInUse();
    auto cipher = crypto.Base64Decode(encrypted);
    if (!cipher) return fail("the text is not Base64");
    // Zero is a multiple of 8 too, so empty data needs its own test; padded data has at least one
    // block.
    if (cipher->empty() || cipher->size() % platform::desBlockSize != 0)
        return fail("the data is not a whole number of 8-byte blocks");
    auto padded = crypto.DesEcbDecrypt(AsBytes(keyText), *cipher);
    if (!padded) return fail("the data cannot be decrypted");
    // A wrong key normally shows up here, though by chance its output can end in valid padding;
    // Init therefore also checks that the number has three digits.
    auto plain = platform::Pkcs7Unpad(*padded);
    if (!plain) return fail("the padding is wrong (another key or damaged data)");
    std::string text(plain->size(), '?');
    std::transform(plain->begin(), plain->end(), text.begin(),
                   [](uint8_t b) { return b > 127 ? '?' : char(b); });
    return text;
}

// Needs nothing from the store, so the installation number can be decrypted before the working key
// that depends on it exists.
std::string BootstrapKey() {
    const auto& s = S().settings;
    return s.privateKeyPrefix + s.privateKeyRand + s.privateKeySuffix;
}

void LogFailure(const std::string& key, std::string_view why) {
    if (!S().logErrorsEnabled) return;
    // randKey is part of the key settings, so the log names its role instead of its text.
    const bool isRandKey = key == S().settings.randKey;
    engine::Log::Info("SecurePlayerPrefs: cannot read ",
                      isRandKey ? "the installation number" : "\"" + key + "\"", ": ", why);
}

int DrawNumber() {
    int n = 0;
    if (S().numberSource) {
        n = S().numberSource(minNumber, maxNumber);
    } else {
        std::random_device device;
        n = std::uniform_int_distribution<int>(minNumber, maxNumber)(device);
    }
    // Holds a custom source to the range: a returned 7 becomes 100, which still has three digits.
    return std::clamp(n, minNumber, maxNumber);
}

/// Writes the number in force under RAND_KEY, encrypted with the bootstrap key.
void StoreNumber() {
    if (auto stored = EncryptWith(BootstrapKey(), S().numberText))
        PlayerPrefs::SetString(S().settings.randKey, *stored);
}

// Init itself must stay on EncryptWith and DecryptWith: Encrypt and Decrypt call this function,
// and with isInit still false they would recurse without end.
void EnsureInit() {
    if (!S().isInit) SecurePlayerPrefs::Init();
}

bool IsNumberText(const std::string& text) { return AllOf(text, 3, IsAsciiDigit); }

}  // namespace

bool SecurePlayerPrefs::IsValid(const Settings& s) {
    return AllOf(s.privateKeyPrefix, 4, IsAsciiAlnum) && AllOf(s.privateKeyRand, 3, IsAsciiLower) &&
           AllOf(s.privateKeySuffix, 1, IsAsciiLower) && AllOf(s.randKey, 34, IsAsciiAlnum);
}

// A refused set leaves the state untouched. An accepted one drops the working key and the number,
// so the next access runs Init again and looks for a number under the new randKey.
bool SecurePlayerPrefs::UseSettings(const Settings& settings) {
    if (!IsValid(settings)) {
        engine::Log::Error("SecurePlayerPrefs: refused key settings that break their character rules");
        return false;
    }
    S().settings = settings;
    S().privateKey.clear();
    S().numberText.clear();
    S().isInit = false;
    return true;
}

void SecurePlayerPrefs::ResetToDefaults() { S() = State{}; }

const std::string& SecurePlayerPrefs::RandKey() { return S().settings.randKey; }

void SecurePlayerPrefs::UseCrypto(const platform::Crypto* crypto) { S().crypto = crypto; }
void SecurePlayerPrefs::UseNumberSource(NumberSource source) { S().numberSource = std::move(source); }
void SecurePlayerPrefs::UseNumberLocale(const std::locale& locale) { S().numberLocale = locale; }

void SecurePlayerPrefs::Init() {
    auto& s = S();
    const std::string bootstrap = BootstrapKey();
    std::string number;
    if (PlayerPrefs::HasKey(s.settings.randKey)) {
        const std::string stored = PlayerPrefs::GetString(s.settings.randKey, "");
        std::string why = "it is empty or not a text";
        std::optional<std::string> text;
        if (!stored.empty()) text = DecryptWith(bootstrap, stored, &why);
        if (text && IsNumberText(*text)) {
            number = *text;
        } else {
            if (text) why = "it is not a 3-digit number";
            // Without a number the key would be too short and every later write would fail: start over.
            engine::Log::Error("SecurePlayerPrefs: the installation number cannot be read back (", why,
                               "); a new one is drawn and values saved under the old one read as defaults");
        }
    }
    const bool isNew = number.empty();
    if (isNew) number = std::to_string(DrawNumber());
    // StoreNumber reads numberText, so it is set first.
    s.numberText = number;
    if (isNew) StoreNumber();
    s.privateKey = s.settings.privateKeyPrefix + number + s.settings.privateKeySuffix;
    s.isInit = true;
}

bool SecurePlayerPrefs::isInitialized() { return S().isInit; }

void SecurePlayerPrefs::securePlayerPrefs(std::span<const std::array<std::string, 3>> keynames,
                                          bool deleteOldKeys) {
    // Each row reads, then deletes, then writes. The order matters when old and new key are the
    // same: deleting last would remove the value just encrypted. The new key is written even when
    // the old one is missing.
    for (const auto& [oldKey, newKey, type] : keynames) {
        if (type == "int") {
            const int32_t value = PlayerPrefs::GetInt(oldKey, 0);
            if (deleteOldKeys) DeleteKey(oldKey);
            SetInt(newKey, value);
        } else if (type == "float") {
            const float value = PlayerPrefs::GetFloat(oldKey, 0.f);
            if (deleteOldKeys) DeleteKey(oldKey);
            SetFloat(newKey, value);
        } else {
            const std::string value = PlayerPrefs::GetString(oldKey, "");
            if (deleteOldKeys) DeleteKey(oldKey);
            SetString(newKey, value);
        }
    }
    Save();
}

void SecurePlayerPrefs::setLogErrorsEnabled(bool state) { S().logErrorsEnabled = state; }

void SecurePlayerPrefs::SetString(const std::string& key, const std::string& val) {
    // An empty val still becomes a block of padding, so it is told apart from the empty text that
    // Encrypt gives on failure, which the getters read as the default.
    PlayerPrefs::SetString(key, Encrypt(val));
}
void SecurePlayerPrefs::SetInt(const std::string& key, int32_t val) { SetString(key, std::to_string(val)); }
void SecurePlayerPrefs::SetFloat(const std::string& key, float val) { SetString(key, FloatToText(val)); }
void SecurePlayerPrefs::SetBool(const std::string& key, bool val) { SetInt(key, val ? 1 : 0); }

std::string SecurePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureInit();
    const std::string stored = PlayerPrefs::GetString(key, defaultValue);
    // A stored text equal to the default is returned without being decrypted and without a log
    // line.
    if (stored == defaultValue || stored.empty()) return defaultValue;
    std::string why;
    auto text = DecryptWith(S().privateKey, stored, &why);
    if (!text) {
        LogFailure(key, why);
        return defaultValue;
    }
    return *text;
}

namespace {
// Shared by GetInt and GetFloat; parse returns an optional. An empty stored text gives the default
// silently, while failed decryption or parsing also goes to LogFailure.
template <class T, class Parse>
T GetNumber(const std::string& key, T defaultValue, Parse parse) {
    EnsureInit();
    const std::string stored = PlayerPrefs::GetString(key, "");
    if (stored.empty()) return defaultValue;
    std::string why;
    auto text = DecryptWith(S().privateKey, stored, &why);
    if (!text) {
        LogFailure(key, why);
        return defaultValue;
    }
    auto value = parse(*text);
    if (!value) {
        LogFailure(key, "the value is not a number");
        return defaultValue;
    }
    return *value;
}
}  // namespace

int32_t SecurePlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return GetNumber(key, defaultValue, ParseInt);
}
float SecurePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetNumber(key, defaultValue, ParseFloat);
}
bool SecurePlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetInt(key, 0) == 1 || defaultValue;
}

void SecurePlayerPrefs::DeleteKey(const std::string& key) {
    PlayerPrefs::DeleteKey(key);
    // The number is written back from memory; otherwise the next start would draw afresh and
    // almost surely build a different key. Before Init there is no number in memory, so the key
    // stays deleted.
    if (S().isInit && key == S().settings.randKey) StoreNumber();
}

void SecurePlayerPrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
    if (S().isInit) StoreNumber();
}

bool SecurePlayerPrefs::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void SecurePlayerPrefs::Save() { PlayerPrefs::Save(); }

std::string SecurePlayerPrefs::Encrypt(std::string_view plainText) {
    EnsureInit();
    if (auto text = EncryptWith(S().privateKey, plainText)) return *text;
    engine::Log::Error("SecurePlayerPrefs: a value could not be encrypted");
    return "";
}

std::optional<std::string> SecurePlayerPrefs::Decrypt(std::string_view encryptedString, std::string* error) {
    EnsureInit();
    return DecryptWith(S().privateKey, encryptedString, error);
}

std::string SecurePlayerPrefs::FloatToText(float value) {
    // Spelled out because ParseFloat matches these exact words before it tries the stream, which
    // does not read them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same float, always with a point;
    // 0.1f gives "0.1", which becomes "0,1" where the locale uses a comma.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    const char point = std::use_facet<std::numpunct<char>>(NumberLocale()).decimal_point();
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

std::optional<float> SecurePlayerPrefs::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    std::istringstream in{std::string(text)};
    in.imbue(NumberLocale());
    float value = 0.f;
    in >> value;
    // The whole text must be used up: under the classic locale "1,5" stops at the comma and is
    // refused. fail() is tested first because peek at the end of the stream sets the fail bit
    // itself.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
}

std::optional<int32_t> SecurePlayerPrefs::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus. The digit test keeps "+-5" refused, which would
    // otherwise become "-5".
    if (text.size() > 1 && text.front() == '+' && IsAsciiDigit(text[1])) text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number outside int32_t, such as "2147483648", comes back as an error code, and "12a" stops
    // at the letter; both give nothing.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace game
