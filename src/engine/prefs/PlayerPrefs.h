#pragma once
// The preference store: texts, 32-bit ints and floats under text keys, one value of one type per key.
// Reading a key as another type gives the caller's default. Changes reach the disk by the end of the
// frame in which they happened (EndFrame), atomically; a damaged file is kept aside and the last good
// copy is used.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    /// Opens (or creates) the store at path; an empty path keeps it in memory only (tests).
    static void Open(const std::string& path);
    /// Path of the store file; empty when in memory.
    [[nodiscard]] static const std::string& Path();

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    [[nodiscard]] static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.f);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes pending changes now (blocking).
    static void Save();
    /// Called by the engine at the end of every frame: writes pending changes.
    static void EndFrame();
    /// Every key, sorted (the save inspector).
    [[nodiscard]] static std::vector<std::string> Keys();

    enum class Type { none, string, integer, floating };
    [[nodiscard]] static Type TypeOf(const std::string& key);
};

}  // namespace engine
