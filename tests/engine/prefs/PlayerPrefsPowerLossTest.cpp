// One session of the store (open, two frames of changes, close) on a simulated disk, run once for every
// operation it makes: that operation fails, or the power goes at it and everything not yet synced is
// lost. After each, the next start must read the old save or a newer one, never less, never a mixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SimulatedDisk.h"

using engine::LogCapture;
using engine::PlayerPrefs;
using prefstest::FaultyFileSystem;
using prefstest::SimulatedDisk;

namespace powerloss {

const std::string kPath = "/save/prefs.dat";
constexpr int kFirstStep = 10;  // the session writes steps 10 and 11

// Every key tells the step it was written at, so a mixture of two saves shows.
std::string StepBlob(int step) { return std::string(3000, char('a' + step % 26)) + std::to_string(step); }

void WriteStep(int step) {
    PlayerPrefs::SetInt("step", step);
    PlayerPrefs::SetString("blob", StepBlob(step));
    PlayerPrefs::SetFloat("half", float(step) * 0.5f);
    if (step % 2) {
        PlayerPrefs::DeleteKey("even");
    } else {
        PlayerPrefs::SetInt("even", step);
    }
}

/// The step the store holds: 0 when empty, nullopt when its keys disagree.
std::optional<int> ReadStep() {
    if (PlayerPrefs::Keys().empty()) return 0;
    const int step = PlayerPrefs::GetInt("step", -1);
    const bool isWhole = step > 0 && PlayerPrefs::GetString("blob") == StepBlob(step) &&
                         PlayerPrefs::GetFloat("half") == float(step) * 0.5f &&
                         PlayerPrefs::HasKey("even") == (step % 2 == 0) &&
                         (step % 2 || PlayerPrefs::GetInt("even") == step);
    return isWhole ? std::optional<int>(step) : std::nullopt;
}

struct SessionResult {
    int acknowledged = -1;  // the newest step the store said was on the disk
    bool couldSave = true;
};

/// The game's part: open, a frame with step 10, a frame with step 11, quit.
SessionResult RunSession(engine::PrefsFileSystem& fs) {
    SessionResult r;
    PlayerPrefs::UseFileSystem(&fs);
    PlayerPrefs::Open(kPath);
    r.couldSave = PlayerPrefs::CanSave();
    for (int step = kFirstStep; step <= kFirstStep + 1; ++step) {
        WriteStep(step);
        PlayerPrefs::EndFrame();
        if (!PlayerPrefs::HasUnsavedChanges()) r.acknowledged = step;
    }
    PlayerPrefs::Save();
    if (!PlayerPrefs::HasUnsavedChanges()) r.acknowledged = kFirstStep + 1;
    PlayerPrefs::Close();
    PlayerPrefs::UseFileSystem(nullptr);
    return r;
}

/// The next start, on a healthy disk: the step it reads (its log lines go to the caller's capture).
std::optional<int> NextStart(SimulatedDisk& disk) {
    PlayerPrefs::UseFileSystem(&disk);
    PlayerPrefs::Open(kPath);
    auto step = ReadStep();
    PlayerPrefs::Close();
    PlayerPrefs::UseFileSystem(nullptr);
    return step;
}

/// A disk made by the store itself: sessions writing the given steps one after the other.
SimulatedDisk DiskAfter(std::initializer_list<int> steps) {
    SimulatedDisk disk;
    (void)disk.MakeFolders("/save");
    PlayerPrefs::UseFileSystem(&disk);
    for (int step : steps) {
        PlayerPrefs::Open(kPath);
        WriteStep(step);
        PlayerPrefs::Close();
    }
    PlayerPrefs::UseFileSystem(nullptr);
    return disk;
}

struct Scenario {
    const char* name;
    SimulatedDisk disk;
    int oldStep;               // what a start before the session reads
    std::string damagedBytes;  // bytes that must survive somewhere, when the scenario has them
};

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> out;
    out.push_back({"first run", DiskAfter({}), 0, {}});
    out.push_back({"one save", DiskAfter({2}), 2, {}});
    out.push_back({"save and backup", DiskAfter({1, 2}), 2, {}});
    {
        SimulatedDisk disk = DiskAfter({1, 2});
        (void)disk.Remove(kPath);
        disk.LosePower(1);  // the removal on the device
        out.push_back({"backup only", disk, 1, {}});
    }
    {
        SimulatedDisk disk = DiskAfter({1, 2});
        const std::string bytes = disk.Bytes(kPath).substr(0, 40);
        disk.PutFile(kPath, bytes);
        out.push_back({"damaged save", disk, 1, bytes});
    }
    return out;
}

bool IsTemporary(const std::string& name) { return name.find(".tmp.") != std::string::npos; }
bool IsAside(const std::string& name) { return name.find(".damaged-") != std::string::npos; }

/// What every outcome must keep: the damaged bytes somewhere, and no stray names. failedOp: the
/// operation that failed, or empty after a power cut (which leaves temporaries for the next start).
void ExpectTidy(const Scenario& s, const SimulatedDisk& disk, const std::string& why,
                const std::string& failedOp) {
    bool isDamageKept = s.damagedBytes.empty();
    for (const auto& name : disk.Names()) {
        if (disk.Bytes(name) == s.damagedBytes) isDamageKept = true;
        // A temporary stays only when removing it was the operation that failed.
        if (IsTemporary(name) && !failedOp.empty()) {
            EXPECT_EQ(failedOp, "remove " + name) << why;
        }
        // Nothing but damage is ever moved aside: a failing disk is not a damaged file.
        if (IsAside(name)) {
            EXPECT_FALSE(s.damagedBytes.empty()) << why << ": " << name;
        }
    }
    EXPECT_TRUE(isDamageKept) << why << ": the damaged file's bytes are gone";
}

class PlayerPrefsPowerLoss : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        PlayerPrefs::Close();
        PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::onCallingThread);
    }
    void TearDown() override {
        PlayerPrefs::UseFileSystem(nullptr);
        PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::background);
    }
};

/// The operations of one healthy session.
int CountOperations(const Scenario& s) {
    SimulatedDisk disk = s.disk;
    FaultyFileSystem counter(disk);
    RunSession(counter);
    return counter.count;
}

TEST_F(PlayerPrefsPowerLoss, EachFailedOperationLeavesTheOldOrTheNewSave) {
    const int errnos[] = {EIO, ENOSPC, EINTR, EACCES, ENOMEM, EAGAIN, EROFS};
    for (const Scenario& s : Scenarios()) {
        const int total = CountOperations(s);
        ASSERT_GT(total, 10) << s.name;
        for (int n = 1; n <= total; ++n) {
            for (int err : errnos) {
                SimulatedDisk disk = s.disk;
                FaultyFileSystem faulty(disk);
                faulty.failAt = n;
                faulty.failErrno = err;
                const SessionResult r = RunSession(faulty);
                const std::string failedOp =
                    size_t(n) <= faulty.trace.size() ? faulty.trace[size_t(n - 1)] : "";
                const std::string why = std::string(s.name) + ": operation " + std::to_string(n) + " (" +
                                        failedOp + ") failed with " + std::to_string(err);
                LogCapture log;
                const auto step = NextStart(disk);
                ASSERT_TRUE(step.has_value()) << why << ": a mixture of saves";
                // One failure is cured by a later try, unless the store knew at once it must not write.
                if (r.couldSave) {
                    EXPECT_EQ(*step, kFirstStep + 1) << why;
                } else {
                    EXPECT_EQ(*step, s.oldStep) << why;
                }
                ExpectTidy(s, disk, why, failedOp);
            }
        }
    }
}

TEST_F(PlayerPrefsPowerLoss, APowerCutAtEachOperationLosesOnlyWhatWasNotYetSaved) {
    for (const Scenario& s : Scenarios()) {
        const int total = CountOperations(s);
        for (int n = 1; n <= total + 1; ++n) {
            SimulatedDisk disk = s.disk;
            FaultyFileSystem faulty(disk);
            faulty.cutAt = n;
            const SessionResult r = RunSession(faulty);
            // Any prefix of the name operations not yet synced may have reached the device.
            for (size_t kept = 0; kept <= disk.PendingNameChanges(); ++kept) {
                SimulatedDisk after = disk;
                after.LosePower(kept);
                const std::string why =
                    std::string(s.name) + ": power cut at operation " + std::to_string(n) +
                    (size_t(n) <= faulty.trace.size() ? " (" + faulty.trace[size_t(n - 1)] + ")"
                                                      : std::string()) +
                    ", " + std::to_string(kept) + " name changes kept";
                LogCapture log;
                const auto step = NextStart(after);
                ASSERT_TRUE(step.has_value()) << why << ": a mixture of saves";
                EXPECT_TRUE(*step == s.oldStep || *step == kFirstStep || *step == kFirstStep + 1)
                    << why << ": read step " << *step;
                EXPECT_GE(*step, std::max(r.acknowledged, s.oldStep)) << why << ": a saved step was lost";
                // The only complaint a start may make is about the damage it was given.
                if (s.damagedBytes.empty()) {
                    EXPECT_EQ(log.ErrorCount(), 0) << why << ": " << (log.lines.empty() ? "" : log.lines[0]);
                } else {
                    EXPECT_LE(log.ErrorCount(), 1) << why;
                }
                ExpectTidy(s, after, why, "");
            }
        }
    }
}

}  // namespace powerloss
