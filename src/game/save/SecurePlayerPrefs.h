#pragma once
// The secure store: values DES-encrypted under a key built from fixed build settings and a random
// number drawn once per installation, written as Base64 text into the engine's preference store.
// Class-level state only; every failed read gives the caller's default and nothing throws.
#include <array>
#include <cstdint>
#include <functional>
#include <locale>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Crypto;
}

namespace game {

class SecurePlayerPrefs {
public:
    SecurePlayerPrefs() = delete;

    /// The four fixed parts of the key material. Saves are readable only with the same four values.
    struct Settings {
        std::string privateKeyPrefix;  // 4 ASCII letters and digits
        std::string privateKeyRand;    // 3 lower-case ASCII letters
        std::string privateKeySuffix;  // 1 lower-case ASCII letter
        std::string randKey;           // 34 ASCII letters and digits: the key of the installation number
    };
    /// Whether the parts follow their character rules (checked without revealing them).
    [[nodiscard]] static bool IsValid(const Settings& settings);
    /// Replaces the built-in settings (tests); refuses invalid ones. Resets to not initialised.
    static bool UseSettings(const Settings& settings);
    /// Back to the build's settings, the Nettle primitives, the random device and the user's locale;
    /// not initialised.
    static void ResetToDefaults();
    /// The preference key of the installation number (it is itself a key of the save file).
    [[nodiscard]] static const std::string& RandKey();

    /// The primitives (tests may pass a double); nullptr restores Nettle. Not owned.
    static void UseCrypto(const platform::Crypto* crypto);
    /// Source of the installation number: returns an integer in [lo, hi]. Empty restores the random device.
    using NumberSource = std::function<int(int lo, int hi)>;
    static void UseNumberSource(NumberSource source);
    /// The locale whose number format floats are written and read in (by default the user's locale).
    static void UseNumberLocale(const std::locale& locale);

    /// Builds the working key from the stored installation number, drawing and storing one when
    /// there is none or it cannot be read back. Safe to call any number of times.
    static void Init();
    [[nodiscard]] static bool isInitialized();
    /// Moves plain values to encrypted keys; rows are {old key, new key, "int" | "float" | other = text}.
    static void securePlayerPrefs(std::span<const std::array<std::string, 3>> keynames, bool deleteOldKeys);
    static void setLogErrorsEnabled(bool state);

    static void SetString(const std::string& key, const std::string& val);
    static void SetInt(const std::string& key, int32_t val);
    static void SetFloat(const std::string& key, float val);
    static void SetBool(const std::string& key, bool val);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    [[nodiscard]] static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.f);
    /// True when the stored integer is 1, or whenever defaultValue is true.
    [[nodiscard]] static bool GetBool(const std::string& key, bool defaultValue = false);
    static void DeleteKey(const std::string& key);
    /// Wipes the whole preference store, plain keys included; the installation number is written
    /// back so that later writes stay readable.
    static void DeleteAll();
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void Save();

    /// UTF-8 bytes → DES-ECB with PKCS#7 under the working key → Base64.
    [[nodiscard]] static std::string Encrypt(std::string_view plainText);
    /// The reverse, bytes above 127 read as "?"; nothing on any failure, with the reason in *error.
    [[nodiscard]] static std::optional<std::string> Decrypt(std::string_view encryptedString,
                                                            std::string* error = nullptr);

    /// Text forms of typed values, in the number locale.
    [[nodiscard]] static std::string FloatToText(float value);
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    [[nodiscard]] static std::optional<int32_t> ParseInt(std::string_view text);
};

}  // namespace game
