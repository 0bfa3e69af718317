// libFuzzer target: any stored text fed to Decrypt and the typed getters must give a value, never a
// crash. Run: ./fuzz_secure_prefs -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SecurePlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::SecurePlayerPrefs;
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        SecurePlayerPrefs::UseNumberSource([](int, int) { return 417; });
        SecurePlayerPrefs::Init();
        SecurePlayerPrefs::setLogErrorsEnabled(true);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)SecurePlayerPrefs::Decrypt(text);
    engine::PlayerPrefs::SetString("k", text);
    (void)SecurePlayerPrefs::GetString("k", "d");
    (void)SecurePlayerPrefs::GetInt("k", 1);
    (void)SecurePlayerPrefs::GetFloat("k", 1.f);
    (void)SecurePlayerPrefs::GetBool("k", false);
    (void)SecurePlayerPrefs::ParseInt(text);
    (void)SecurePlayerPrefs::ParseFloat(text);
    return 0;
}
