// libFuzzer target: any bytes read as a preference file are refused with a reason or give values that
// write back to a file reading as the same values (and the same bytes, once written by us). Then the
// same bytes as the save of a store whose backup is good: the store opens with the file's values, or
// with the backup's and the bytes kept aside; what it writes next reads back at the next start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SimulatedDisk.h"

namespace {

std::string Encode(const engine::PrefsValues& values) {
    std::string text(engine::PrefsFile::header);
    for (const auto& [key, value] : values) engine::PrefsFile::AppendLine(text, key, value);
    engine::PrefsFile::Seal(text, values.size());
    return text;
}

bool Same(const engine::PrefsValues& a, const engine::PrefsValues& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !engine::PrefsFile::SameValue(ia->second, ib->second)) return false;
    return true;
}

engine::PrefsValues StoreContents() {
    using engine::PlayerPrefs;
    engine::PrefsValues out;
    for (const auto& key : PlayerPrefs::Keys()) {
        switch (PlayerPrefs::TypeOf(key)) {
            case PlayerPrefs::Type::string:
                out[key] = PlayerPrefs::GetString(key);
                break;
            case PlayerPrefs::Type::integer:
                out[key] = PlayerPrefs::GetInt(key);
                break;
            default:
                out[key] = PlayerPrefs::GetFloat(key);
                break;
        }
    }
    return out;
}

/// The store opened on text as its save, beside a good backup.
void OpenAsTheSave(std::string_view text, bool isGood, const engine::PrefsValues& values) {
    using engine::PlayerPrefs;
    static const engine::PrefsValues backupValues{{"coins", int32_t{100}}, {"name", std::string("Ana")}};
    const std::string path = "/save/prefs.dat";
    prefstest::SimulatedDisk disk;
    disk.PutFile(path, std::string(text));
    disk.PutFile(path + ".bak", Encode(backupValues));
    PlayerPrefs::UseFileSystem(&disk);
    PlayerPrefs::Open(path);
    if (!Same(StoreContents(), isGood ? values : backupValues)) std::abort();
    if (!isGood) {
        bool isKept = false;
        for (const auto& name : disk.Names()) isKept = isKept || (name != path && disk.Bytes(name) == text);
        if (!isKept) std::abort();
    }
    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::DeleteKey("name");
    const engine::PrefsValues expected = StoreContents();
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    if (!Same(StoreContents(), expected)) std::abort();
    PlayerPrefs::UseFileSystem(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::SetFlushPolicy(engine::PlayerPrefs::FlushPolicy::onCallingThread);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefsValues values{{"untouched", int32_t{1}}};
    std::string error;
    const bool isGood = engine::PrefsFile::Parse(text, values, &error);
    if (!isGood) {
        if (error.empty() || values.size() != 1 || !values.count("untouched")) std::abort();
    } else {
        const std::string written = Encode(values);
        engine::PrefsValues back;
        if (!engine::PrefsFile::Parse(written, back, &error) || !Same(values, back)) std::abort();
        if (Encode(back) != written) std::abort();
    }
    OpenAsTheSave(text, isGood, values);
    return 0;
}
