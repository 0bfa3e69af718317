// libFuzzer target: any stored text fed to Decrypt and the typed getters gives a value, never a crash;
// any text written through the secure store reads back (bytes above 127 as "?"); any text stored as
// the installation number or under a catalogue key is read by Init and the save dump without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SaveDump.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::SecurePlayerPrefs;
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        SecurePlayerPrefs::UseNumberSource([](int, int) { return 417; });
        SecurePlayerPrefs::UseNumberLocale(std::locale::classic());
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
    const auto asInt = SecurePlayerPrefs::ParseInt(text);
    (void)SecurePlayerPrefs::ParseFloat(text);

    std::string expected = text;
    for (char& c : expected)
        if (static_cast<unsigned char>(c) > 127) c = '?';
    SecurePlayerPrefs::SetString("k", text);
    if (SecurePlayerPrefs::GetString("k", expected + "!") != expected) std::abort();
    if (asInt) {
        SecurePlayerPrefs::SetInt("k", *asInt);
        if (SecurePlayerPrefs::GetInt("k", *asInt ^ 1) != *asInt) std::abort();
    }

    // The text as a damaged installation number: Init draws a new one that works.
    engine::PlayerPrefs::SetString(SecurePlayerPrefs::RandKey(), text);
    SecurePlayerPrefs::Init();
    SecurePlayerPrefs::SetInt("n", 7);
    if (SecurePlayerPrefs::GetInt("n") != 7) std::abort();
    // The text under catalogue keys of every kind, plain and encrypted, through the save dump.
    const auto catalogue = game::SavedKeyCatalogue();
    const auto& row = catalogue[size % catalogue.size()];
    std::string key(row.pattern);
    for (char& c : key)
        if (c == '*') c = 'x';
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::SetString(game::savedKeys::normicoins.Name(), text);
    SecurePlayerPrefs::SetString(game::savedKeys::nextSpin.Name(), text);
    engine::PlayerPrefs::SetInt(game::savedKeys::dateToRecharge.Name(), int32_t(size));
    std::ostringstream dump;
    game::DumpPrefs(dump);
    (void)game::savedKeys::normicoins.Get();
    (void)game::savedKeys::nextSpin.Get();
    engine::PlayerPrefs::DeleteAll();
    SecurePlayerPrefs::Init();
    return 0;
}
