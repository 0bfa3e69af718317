// What the store does when the disk misbehaves: reads that fail, files it cannot read or move aside,
// things that are not files, and a full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SimulatedDisk.h"
#include "engine/prefs/TempFolder.h"

using engine::LogCapture;
using engine::PlayerPrefs;
using engine::PrefsFile;
using prefstest::FaultyFileSystem;
using prefstest::SimulatedDisk;
namespace fs = std::filesystem;

namespace faults {

const std::string kMain = "/save/prefs.dat";
// Built from kMain, which works because constants of one source file are initialised from top to
// bottom.
const std::string kBackup = kMain + ".bak";

// Starts each test from the same simulated disk: a save with 150 coins and the name Ana, and a
// backup with 100 coins. Tests put a FaultyFileSystem between the store and this disk, play a
// session, then look at the bytes left behind or start again without the faults. The store is
// static, so SetUp and TearDown have to bring it back to a known state.
class PlayerPrefsFaults : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // An earlier test may have left the store open; it has to be closed before its policy and
        // file system change.
        PlayerPrefs::Close();
        // Writing on the calling thread lets the tests look at the disk and count operations as
        // soon as a call returns.
        PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::onCallingThread);
        // The store's own save of 150 coins over an earlier one of 100.
        (void)disk.MakeFolders("/save");
        Use(disk);
        PlayerPrefs::Open(kMain);
        PlayerPrefs::SetInt("coins", 100);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("coins", 150);
        PlayerPrefs::SetString("name", "Ana");
        // Closing writes the pending changes. This second save turns the file with 100 coins into
        // the backup.
        PlayerPrefs::Close();
        goodMain = disk.Bytes(kMain);
        goodBackup = disk.Bytes(kBackup);
    }
    void TearDown() override {
        // The disk is destroyed with the fixture, so the store must not keep pointing at it.
        PlayerPrefs::UseFileSystem(nullptr);
        PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::background);
    }

    // The store is handed an address, so the file system has to outlive the store's use of it.
    static void Use(engine::PrefsFileSystem& fileSystem) { PlayerPrefs::UseFileSystem(&fileSystem); }

    /// A game session that changes a value every frame for a while, then quits.
    static void PlayAndQuit() {
        // The last frame sets 204, the value a later start must find if the session was able to
        // save.
        for (int frame = 0; frame < 5; ++frame) {
            PlayerPrefs::SetInt("coins", 200 + frame);
            PlayerPrefs::EndFrame();
        }
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    }

    /// The coins a later start on a healthy disk reads.
    int NextStartCoins() {
        // Goes round any faulty layer and reads what really reached the disk.
        Use(disk);
        PlayerPrefs::Open(kMain);
        // The default of -1 tells a missing key from a stored 0.
        const int coins = PlayerPrefs::GetInt("coins", -1);
        PlayerPrefs::Close();
        return coins;
    }

    // Damaged files are kept under the save's or backup's name with ".damaged-" and a number
    // added.
    [[nodiscard]] bool HasAside() const {
        for (const auto& name : disk.Names())
            if (name.find(".damaged-") != std::string::npos) return true;
        return false;
    }

    SimulatedDisk disk;
    std::string goodMain, goodBackup;
};

// Each case makes one operation on the save fail a few times and then work. The store must come up
// with the save's own values, not the backup's 100 coins, and must still be able to write.
TEST_F(PlayerPrefsFaults, PassingReadErrorsAreRetriedAndNeverTakenForDamage) {
    struct Case {
        const char* op;
        int err;
        int times;  // consecutive failures of that operation on the save
    };
    const Case cases[] = {
        {"open", EIO, 1},    {"open", EMFILE, 2}, {"open", ENFILE, 1}, {"open", ENOMEM, 3},
        {"open", EINTR, 9},  {"inspect", EIO, 1}, {"read", EIO, 3},    {"read", EINTR, 40},
        {"read", EAGAIN, 1}, {"read", EBUSY, 2},
    };
    for (const auto& c : cases) {
        const std::string what =
            std::string(c.op) + " fails " + std::to_string(c.times) + "x with " + std::to_string(c.err);
        FaultyFileSystem faulty(disk);
        int left = c.times;
        faulty.failWhen = [&](std::string_view op, const std::string& path) {
            // The counter is reached only when operation and path match, so other calls use up no
            // failures. With 3, the first three matching calls fail and the fourth goes through.
            return op == c.op && path == kMain && left-- > 0 ? c.err : 0;
        };
        Use(faulty);
        LogCapture log;
        PlayerPrefs::Open(kMain);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 150) << what;
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana") << what;
        EXPECT_TRUE(PlayerPrefs::CanSave()) << what;
        EXPECT_EQ(log.ErrorCount(), 0) << what << ": " << (log.lines.empty() ? "" : log.lines[0]);
        // EINTR is tried again at once; the others after short pauses, well under a second in all.
        if (c.err == EINTR) {
            EXPECT_EQ(faulty.paused, 0) << what;
        } else {
            EXPECT_GT(faulty.paused, 0) << what;
        }
        EXPECT_LT(faulty.paused, 1.0) << what;
        PlayAndQuit();
        EXPECT_FALSE(HasAside()) << what;
        EXPECT_EQ(NextStartCoins(), 204) << what;
        // The session has saved 204 coins, so the next case gets its 150 back.
        disk.PutFile(kMain, goodMain);
    }
}

// A file that exists but cannot be read may still hold good data, so the store has to give up
// saving for the whole session. The coins played with in memory come from the backup when the save
// is unreadable, and are 0 when the save is missing and the backup is unreadable.
TEST_F(PlayerPrefsFaults, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::string file;  // the one that cannot be read
        const char* op;    // its failing operation, or nullptr for no read permission
        int err;
        int coinsInMemory;  // what the session plays on
    };
    const Case cases[] = {
        {"save: EIO that lasts", kMain, "read", EIO, 100},
        {"save: EMFILE that lasts", kMain, "open", EMFILE, 100},
        {"save: no read permission", kMain, nullptr, EACCES, 100},
        {"save: ESTALE", kMain, "open", ESTALE, 100},
        {"save missing, backup: EIO that lasts", kBackup, "read", EIO, 0},
    };
    for (const auto& c : cases) {
        // The backup is consulted when there is no save, so that case removes the save first.
        if (c.file == kBackup) (void)disk.Remove(kMain);
        if (!c.op) disk.SetReadable(c.file, false);
        // Taken after the case has been set up and before the store opens, so any later difference
        // is the store's doing. An empty string here stands for a missing save.
        const std::string mainBefore = disk.Bytes(kMain), backupBefore = disk.Bytes(kBackup);
        FaultyFileSystem faulty(disk);
        faulty.failWhen = [&](std::string_view op, const std::string& path) {
            // c.op is tested first because comparing a string_view with a null pointer is
            // undefined. In the permission case the disk itself refuses the read.
            return c.op && op == c.op && path == c.file ? c.err : 0;
        };
        Use(faulty);
        LogCapture log;
        PlayerPrefs::Open(kMain);
        EXPECT_TRUE(log.Contains("cannot be read")) << c.what;
        EXPECT_TRUE(log.Contains("saves nothing")) << c.what;
        EXPECT_TRUE(log.Contains(c.file)) << c.what;
        EXPECT_FALSE(PlayerPrefs::CanSave()) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.coinsInMemory) << c.what;
        PlayAndQuit();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0) << c.what;  // closed
        // Where the save was missing, the session must not have started a new one either.
        EXPECT_EQ(disk.Has(kMain), !mainBefore.empty()) << c.what;
        EXPECT_EQ(disk.Bytes(kMain), mainBefore) << c.what;
        EXPECT_EQ(disk.Bytes(kBackup), backupBefore) << c.what;
        // Not even a temporary file may be started.
        EXPECT_EQ(faulty.Count("create"), 0) << c.what;
        EXPECT_FALSE(HasAside()) << c.what;

        // Once the disk reads again, nothing was lost.
        disk.SetReadable(c.file, true);
        // With the save back the player has 150 coins; where it was removed, the backup gives 100.
        EXPECT_EQ(NextStartCoins(), c.file == kMain ? 150 : 100) << c.what;
        disk.PutFile(kMain, goodMain);
        disk.PutFile(kBackup, goodBackup);
    }
}

TEST_F(PlayerPrefsFaults, ADamagedFileThatCannotBeMovedAsideIsNeverReplaced) {
    // The first 30 bytes of a good save, as a write that was cut short would leave them.
    const std::string damaged = goodMain.substr(0, 30);
    struct Case {
        const char* what;
        int renameErr;    // for moving the save aside
        bool isAllTaken;  // every aside name exists
    };
    const Case cases[] = {
        {"rename refused", EACCES, false},
        {"rename fails", EIO, false},
        {"every aside name taken", 0, true},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy, so the damaged save and the thousands of aside files do
        // not reach the next one.
        SimulatedDisk local = disk;
        local.PutFile(kMain, damaged);
        if (c.isAllTaken)
            for (int n = 1; n < 10000; ++n) local.PutFile(kMain + ".damaged-" + std::to_string(n), "older");
        FaultyFileSystem faulty(local);
        faulty.failWhen = [&](std::string_view op, const std::string& path) {
            // The third case has the error 0, so renaming would work there and the lack of a free
            // name is the sole obstacle.
            return op == "rename" && path == kMain ? c.renameErr : 0;
        };
        Use(faulty);
        LogCapture log;
        PlayerPrefs::Open(kMain);
        EXPECT_TRUE(log.Contains("could not be moved aside")) << c.what;
        EXPECT_TRUE(log.Contains("saves nothing")) << c.what;
        EXPECT_FALSE(PlayerPrefs::CanSave()) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100) << c.what;  // the backup, in memory
        PlayAndQuit();
        // The damaged bytes may be the last trace of the player's data, so they have to stay
        // exactly as they were.
        EXPECT_EQ(local.Bytes(kMain), damaged) << c.what;
        EXPECT_EQ(local.Bytes(kBackup), goodBackup) << c.what;
    }
}

// With no save to protect, a bad backup does not stop the store from saving. It does stop the
// usual step in which the previous save becomes the new backup, since that would destroy the bytes
// that could not be moved.
TEST_F(PlayerPrefsFaults, ADamagedBackupThatCannotBeMovedAsideIsNeverReplaced) {
    (void)disk.Remove(kMain);
    disk.PutFile(kBackup, "junk");
    FaultyFileSystem faulty(disk);
    faulty.failWhen = [&](std::string_view op, const std::string& path) {
        return op == "rename" && path == kBackup ? EACCES : 0;
    };
    Use(faulty);
    LogCapture log;
    PlayerPrefs::Open(kMain);
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    // A new save can start beside it, but three saves later the backup still holds its bytes.
    EXPECT_TRUE(PlayerPrefs::CanSave());
    // From the second save on there is a previous save that would normally replace the backup.
    for (int i = 0; i < 3; ++i) {
        PlayerPrefs::SetInt("coins", i);
        PlayerPrefs::Save();
    }
    PlayerPrefs::Close();
    EXPECT_EQ(disk.Bytes(kBackup), "junk");
    EXPECT_EQ(NextStartCoins(), 2);
}

// The clock is the test's own variable, so minutes of waiting pass without a sleep. The wait after
// a failure doubles from 0.5 s up to a limit of 30 s, and a success sets it back to the start.
TEST_F(PlayerPrefsFaults, AFullDiskIsTriedAgainLessAndLessOften) {
    FaultyFileSystem faulty(disk);
    // Captured by reference, so the test can fill and empty the disk while the store stays open.
    bool isFull = true;
    faulty.failWhen = [&](std::string_view op, const std::string&) {
        return isFull && op == "create" ? ENOSPC : 0;
    };
    Use(faulty);
    PlayerPrefs::Open(kMain);
    LogCapture log;
    // A minute at 60 frames a second, a change in every frame.
    for (int frame = 0; frame < 3600; ++frame) {
        PlayerPrefs::SetInt("coins", frame);
        PlayerPrefs::EndFrame();
        faulty.now += 1.0 / 60;
    }
    const int tries = faulty.Count("create");
    EXPECT_GE(tries, 5);
    EXPECT_LE(tries, 10);  // 0, 0.5, 1.5, 3.5, 7.5, 15.5, 31.5 s: not 3600 full writes
    // Several tries failed, but the player's log gets a single error for the whole outage.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("No space left on device"));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

    // Space comes back: the next try, at most 30 s later, saves without a new change.
    isFull = false;
    // 31 seconds of frames, just more than the longest wait; the loop ends as soon as the save
    // succeeds.
    for (int frame = 0; frame < 31 * 60 && PlayerPrefs::HasUnsavedChanges(); ++frame) {
        PlayerPrefs::EndFrame();
        faulty.now += 1.0 / 60;
    }
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    // The outcome of a write is reported in the frame after it, so one more frame is needed before
    // the log can be checked.
    PlayerPrefs::EndFrame();
    EXPECT_TRUE(log.Contains("saved again"));

    // The wait starts short again, and an explicit save does not wait at all.
    isFull = true;
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::EndFrame();
    PlayerPrefs::EndFrame();  // the frame that learns of the failure
    const int failed = faulty.Count("create");
    // 0.4 s is still inside the first wait of 0.5 s; the 0.2 s added below makes 0.6 and brings
    // exactly one more try.
    faulty.now += 0.4;
    PlayerPrefs::EndFrame();
    EXPECT_EQ(faulty.Count("create"), failed);
    faulty.now += 0.2;
    PlayerPrefs::EndFrame();
    EXPECT_EQ(faulty.Count("create"), failed + 1);
    // No time has passed since that failure, so this try can come only from the explicit call.
    PlayerPrefs::Save();
    EXPECT_EQ(faulty.Count("create"), failed + 2);
    // Closing writes the change that is still pending, now that there is room.
    isFull = false;
    PlayerPrefs::Close();
    EXPECT_EQ(NextStartCoins(), 1);
}

// On the real disk.

/// Runs body in a child process and reports how it ended within the time limit.
std::string RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or appear twice.
    if (pid == 0) ::_exit(body());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child is still running, which is what allows a time
    // limit.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The child has been killed and waited for by now, so no zombie remains.
            return "hung";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    // The body's return value becomes the exit status, so a failed check has to be numbered from 1
    // to 255.
    return WEXITSTATUS(status) == 0 ? "ok" : "failed check " + std::to_string(WEXITSTATUS(status));
}

// Opening a FIFO can block until a writer appears, and /dev/zero never ends. The store is
// therefore opened in a child process, where a hang becomes a test result and does not stop the
// whole run.
TEST(PlayerPrefsOnDisk, OnlyRegularFilesOfASaneSizeAreRead) {
    engine::Log::SetQuiet(true);
    PlayerPrefs::Close();  // no writer thread across fork
    test::TempFolder folder;
    const std::string path = folder.File("prefs.dat");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"folder", [&] { fs::create_directory(path); }, "not a regular file"},
        {"17 MiB file",
         [&] {
             // The valid first line leaves the size as the reason for refusal. The temporary
             // stream is closed at the end of this statement, before the file is resized.
             std::ofstream(path) << "#manoamano-prefs 1\n";
             fs::resize_file(path, 17u << 20);
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case made; for a link this removes the link and not its target.
        fs::remove_all(path);
        c.make();
        // Looks at the link itself, so a link replaced by a regular file would be noticed below.
        const auto typeBefore = fs::symlink_status(path).type();
        const std::string outcome = RunInChild([&] {
            LogCapture log;
            PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::onCallingThread);
            PlayerPrefs::Open(path);
            if (!log.Contains(c.logged) || !log.Contains("saves nothing")) return 1;
            if (PlayerPrefs::CanSave()) return 2;
            // Gives the store a change to write, so that closing would touch the path if saving
            // were still possible.
            PlayerPrefs::SetInt("coins", 5);
            PlayerPrefs::Close();
            return 0;
        });
        EXPECT_EQ(outcome, "ok") << c.what;
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore) << c.what << ": replaced";
        // The odd file must be alone in the folder, with no temporary, backup or aside file next
        // to it.
        for (const auto& entry : fs::directory_iterator(folder.path))
            EXPECT_EQ(entry.path().string(), path) << c.what << ": left beside it";
    }
    fs::remove_all(path);
}

// On POSIX, renaming one name over another name of the same file succeeds but does nothing, and
// the old name stays. A temporary link to the save that is renamed over such a backup would
// therefore be left in the folder.
TEST(PlayerPrefsOnDisk, ABackupThatIsAlreadyTheSameFileLeavesNoTemporary) {
    engine::Log::SetQuiet(true);
    test::TempFolder folder;
    const std::string path = folder.File("prefs.dat");
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // As a save cut off between keeping the backup and replacing the file leaves them: one file, two names.
    ASSERT_EQ(::link(path.c_str(), (path + ".bak").c_str()), 0);
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 2);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.dat", "prefs.dat.bak"}));
    std::string text, error;
    engine::PrefsValues values;
    ASSERT_EQ(PrefsFile::Read(path + ".bak", text, values, &error), PrefsFile::ReadResult::ok) << error;
    // The backup has to hold the save from before the last one, so 1 and not 2; the two names no
    // longer share a file.
    EXPECT_EQ(std::get<int32_t>(values.at("coins")), 1);
}

}  // namespace faults
