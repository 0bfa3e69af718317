// libFuzzer target: the preference store driven by a script of changes, frames, restarts, failed
// operations and power cuts on a simulated disk. After every restart the store holds exactly what it
// said was saved, or what came after it: never less, never a mixture.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SimulatedDisk.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefsValue;
using engine::PrefsValues;

const std::string kPath = "/save/prefs.dat";

PrefsValues StoreContents() {
    PrefsValues out;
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

bool Same(const PrefsValues& a, const PrefsValues& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !engine::PrefsFile::SameValue(ia->second, ib->second)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::onCallingThread);
        return true;
    }();
    (void)ready;
    FuzzedDataProvider in(data, size);
    prefstest::SimulatedDisk disk;
    (void)disk.MakeFolders("/save");
    prefstest::FaultyFileSystem faulty(disk);
    // One operation fails with the chosen errno; a folder sync fails with EIO, as the store counts the
    // refusals some file systems give (EACCES, EROFS) as done.
    int failErrno = EIO;
    faulty.failWhen = [&](std::string_view op, const std::string&) {
        if (faulty.count != faulty.failAt) return 0;
        return op == "syncfolder" ? EIO : failErrno;
    };
    PlayerPrefs::UseFileSystem(&faulty);
    PlayerPrefs::Open(kPath);

    // What the disk may hold: the contents the store last said were saved, and every later contents it
    // tried to save since.
    std::vector<PrefsValues> possible{StoreContents()};
    auto frameEnded = [&] {
        if (!PlayerPrefs::CanSave()) return;  // nothing reaches the disk
        if (PlayerPrefs::HasUnsavedChanges()) {
            possible.push_back(StoreContents());
        } else {
            possible = {StoreContents()};
        }
    };
    bool isCut = false;
    auto restart = [&] {
        PlayerPrefs::Save();
        frameEnded();
        PlayerPrefs::Close();
        if (isCut) disk.LosePower(in.ConsumeIntegralInRange<size_t>(0, disk.PendingNameChanges()));
        isCut = false;
        faulty.cutAt = 0;
        PlayerPrefs::Open(kPath);
        // A start that could not read the file plays on other values and leaves the disk as it is.
        if (!PlayerPrefs::CanSave()) return;
        const PrefsValues now = StoreContents();
        bool isKnown = false;
        for (const auto& p : possible) isKnown = isKnown || Same(p, now);
        if (!isKnown) std::abort();
        possible = {now};
    };
    std::string keys[] = {"a", "b", "gameData_normicoins", std::string("\0 %\n", 4)};
    while (in.remaining_bytes() > 0) {
        const std::string& key = keys[in.ConsumeIntegralInRange<size_t>(0, std::size(keys) - 1)];
        switch (in.ConsumeIntegralInRange(0, 9)) {
            case 0:
                PlayerPrefs::SetString(key, in.ConsumeRandomLengthString(64));
                break;
            case 1:
                PlayerPrefs::SetInt(key, in.ConsumeIntegral<int32_t>());
                break;
            case 2:
                PlayerPrefs::SetFloat(key, in.ConsumeFloatingPoint<float>());
                break;
            case 3:
                PlayerPrefs::DeleteKey(key);
                break;
            case 4:
                if (in.ConsumeBool()) PlayerPrefs::DeleteAll();
                break;
            case 5:
            case 6:
                if (in.ConsumeBool()) {
                    PlayerPrefs::Save();
                } else {
                    PlayerPrefs::EndFrame();
                }
                faulty.now += in.ConsumeIntegralInRange(0, 40);
                frameEnded();
                break;
            case 7:  // one operation further on fails
                faulty.failAt = faulty.count + in.ConsumeIntegralInRange(1, 40);
                failErrno = in.PickValueInArray({EIO, ENOSPC, EINTR, EACCES, ENOMEM, EROFS, EMFILE});
                break;
            case 8:  // the power goes a few operations further on
                faulty.cutAt = faulty.count + in.ConsumeIntegralInRange(1, 40);
                isCut = true;
                break;
            default:
                restart();
                break;
        }
    }
    restart();
    PlayerPrefs::UseFileSystem(nullptr);
    return 0;
}
