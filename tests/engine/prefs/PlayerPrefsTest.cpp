/*
 * Drives the PlayerPrefs store against a temporary folder and checks what survives saving,
 * reopening, damage and failed writes. Each test runs twice, with writes on a background thread
 * and on the calling thread, and must hold for both. The store is static, so the fixture installs
 * its file system and policy before a test and puts back the usual ones afterwards. Most tests
 * change values through the store, let EndFrame, Save or Close write them, then read the files
 * directly with PrefsFile, so that a value held only in memory can't pass for a saved one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsTestUtil.h"
#include "engine/prefs/SimulatedDisk.h"
#include "engine/prefs/TempFolder.h"

using engine::LogCapture;
using engine::PlayerPrefs;
using engine::PrefsFile;
using engine::PrefsValues;
namespace fs = std::filesystem;

using prefstest::FloatKey;

namespace {

using Policy = PlayerPrefs::FlushPolicy;

// After EndFrame a background write may still be running, so a test must call EndFramesUntilSaved
// before it looks at the file. Save and Close need no such wait: under both policies the tests
// read the result right after them.
class PlayerPrefsTest : public ::testing::TestWithParam<Policy> {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        PlayerPrefs::SetFlushPolicy(GetParam());
        PlayerPrefs::UseFileSystem(&disk);
        path = folder.File("prefs.txt");
    }
    // The store outlives the test while disk is a member of the fixture, so the store has to let
    // go of it here. The simulated write failure is static too and must not carry over into the
    // next test.
    void TearDown() override {
        PlayerPrefs::SetWriteFailureForTest(false);
        PlayerPrefs::UseFileSystem(nullptr);
        PlayerPrefs::SetFlushPolicy(Policy::background);
    }

    /// What the file holds right now, read past the store.
    static PrefsValues OnDisk(const std::string& file) {
        // A failed read is recorded but doesn't stop the test. Callers that use at() on the
        // returned map then get an exception for a missing key, which also fails the test.
        std::string text, error;
        PrefsValues values;
        EXPECT_EQ(PrefsFile::Read(file, text, values, &error), PrefsFile::ReadResult::ok)
            << file << ": " << error;
        return values;
    }

    /// Ends frames until the writer has caught up (a background write finishes on its own thread),
    /// after any wait for a retry.
    void EndFramesUntilSaved() {
        // Moving the test clock ahead takes the place of really waiting until the store is willing
        // to retry after a failure.
        disk.now += 60;
        PlayerPrefs::EndFrame();
        // Polls up to 5000 times with 1 ms sleeps, so a write that never finishes fails the test
        // after some five seconds instead of hanging it.
        for (int i = 0; i < 5000 && PlayerPrefs::HasUnsavedChanges(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PlayerPrefs::EndFrame();
        // An ASSERT in a helper returns from the helper only; the calling test still goes on.
        ASSERT_FALSE(PlayerPrefs::HasUnsavedChanges());
    }

    // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
    // statement, so the content is in the file before the next store call.
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadBytes(const std::string& file) {
        std::string text;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(PrefsFile::ReadBytes(file, text, nullptr)) << file;
        return text;
    }

    test::TempFolder folder;
    std::string path;
    prefstest::FaultyFileSystem disk{engine::PrefsFileSystem::Posix()};  // the real disk, on a test clock
};

// Compared as bits, because == would hide errors: 0x80000000 is -0, which equals +0, and
// 0x7fc12345 is a NaN, which equals nothing, not even itself.
const uint32_t kFloatBits[] = {0x3dcccccdu, 0x80000000u, 0x00000001u, 0x7f7fffffu, 0xff800000u, 0x7fc12345u};

TEST_P(PlayerPrefsTest, EndFrameReachesTheDiskAndReopenReadsTheSameValues) {
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::Path(), path);
    PlayerPrefs::SetString("name", "¡Gol! Ñandú\n100% \"ok\"");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    for (uint32_t b : kFloatBits) PlayerPrefs::SetFloat(FloatKey(b), std::bit_cast<float>(b));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EndFramesUntilSaved();

    // On disk without Save or Close.
    auto disk = OnDisk(path);
    // The local disk is the parsed file and hides the fixture's member of the same name.
    EXPECT_EQ(std::get<int32_t>(disk.at("max")), std::numeric_limits<int32_t>::max());
    // Four named keys and six floats make 10 entries; an extra one would fail here.
    EXPECT_EQ(disk.size(), 4u + std::size(kFloatBits));

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "¡Gol! Ñandú\n100% \"ok\"");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::TypeOf("empty"), PlayerPrefs::Type::string);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    for (uint32_t b : kFloatBits) {
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(FloatKey(b))), b) << std::hex << b;
    }
    auto keys = PlayerPrefs::Keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys.size(), 4u + std::size(kFloatBits));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_P(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefaultAndASetReplacesTheType) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("k", 5);
    // Types are never converted: the int 5 read as a string or a float gives the caller's default.
    // Below, neither the float 1.25 nor the string "5" reads as an int, so both give 9.
    EXPECT_EQ(PlayerPrefs::GetString("k", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
    EXPECT_EQ(PlayerPrefs::TypeOf("absent"), PlayerPrefs::Type::none);

    PlayerPrefs::SetFloat("k", 1.25f);
    EXPECT_EQ(PlayerPrefs::TypeOf("k"), PlayerPrefs::Type::floating);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    PlayerPrefs::SetString("k", "5");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    PlayerPrefs::Save();
    PlayerPrefs::Open(path);
    // The type has to be in the file as well, or the string "5" could come back as an int.
    EXPECT_EQ(PlayerPrefs::TypeOf("k"), PlayerPrefs::Type::string);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
}

TEST_P(PlayerPrefsTest, DeletionsPersist) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "x");
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EndFramesUntilSaved();
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"b", "c"}));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::Save();
    PlayerPrefs::Open(path);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    // Deleting everything still leaves a valid file with no entries. OnDisk expects the read to
    // succeed, so a missing file would fail here.
    EXPECT_TRUE(OnDisk(path).empty());
}

TEST_P(PlayerPrefsTest, BackupHoldsThePreviousGoodVersion) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::Save();
    // The first save has no earlier version to keep, so no backup may appear yet.
    EXPECT_FALSE(fs::exists(path + ".bak"));
    PlayerPrefs::SetInt("coins", 150);
    PlayerPrefs::Save();
    EXPECT_EQ(std::get<int32_t>(OnDisk(path + ".bak").at("coins")), 100);
    EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 150);
    EXPECT_FALSE(fs::exists(PrefsFile::TemporaryFor(path)));
    EXPECT_FALSE(fs::exists(PrefsFile::TemporaryFor(path + ".bak")));

    // A main file changed behind the store's back is not taken as the good copy.
    PlayerPrefs::SetInt("coins", 175);
    // Placed between SetInt and Save so that the store meets the garbage while saving. The backup
    // must then get 150, the store's own last save, and not the bytes now at path.
    WriteBytes(path, "garbage");
    PlayerPrefs::Save();
    EXPECT_EQ(std::get<int32_t>(OnDisk(path + ".bak").at("coins")), 150);
    EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 175);
}

TEST_P(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::Save();
    // Close writes the pending change, so the main file holds 150 and the backup 100. Reading 100
    // later therefore proves that the backup was used.
    PlayerPrefs::SetInt("coins", 150);
    PlayerPrefs::Close();

    // A file cut after 20 bytes, an empty one and four zero bytes. The last needs its explicit
    // length, since a plain literal would end at the first zero.
    const std::string damaged[] = {ReadBytes(path).substr(0, 20), "", std::string("\0\0\0\0", 4)};
    int n = 0;
    for (const auto& bytes : damaged) {
        ++n;
        WriteBytes(path, bytes);
        LogCapture log;
        PlayerPrefs::Open(path);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("is damaged")) << n;
        // The number goes up with each round, from .damaged-1 to .damaged-3, so bytes kept earlier
        // are not overwritten.
        const std::string aside = path + ".damaged-" + std::to_string(n);
        EXPECT_TRUE(log.Contains(aside)) << n;
        EXPECT_EQ(ReadBytes(aside), bytes);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        // The main file is rewritten from the backup by the end of the frame.
        EndFramesUntilSaved();
        // No key was set since Open, yet the main file is written again. The backup must stay good
        // meanwhile, because the next round damages the main file and expects 100 once more.
        EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 100);
        PlayerPrefs::Close();
    }
}

TEST_P(PlayerPrefsTest, BothCopiesDamagedStartsEmptyAndKeepsBothAside) {
    // The header and the line look right but the closing seal is missing, so coins must not be
    // read as 1.
    WriteBytes(path, "#manoamano-prefs 1\ni coins 1");
    WriteBytes(path + ".bak", "junk");
    LogCapture log;
    PlayerPrefs::Open(path);
    // One error for each damaged copy.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), "#manoamano-prefs 1\ni coins 1");
    EXPECT_EQ(ReadBytes(path + ".bak.damaged-1"), "junk");
    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::Save();
    EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 3);
}

TEST_P(PlayerPrefsTest, MissingFileIsAFirstRunAndAMissingMainFileFallsBackToTheBackup) {
    LogCapture log;
    PlayerPrefs::Open(path);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(log.ErrorCount(), 0);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 2);
    // Close saves 2 and leaves 1 in the backup, so the 1 read after the removal can only come from
    // there.
    PlayerPrefs::Close();
    fs::remove(path);
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // The capture covers the whole test: neither a first run nor a missing main file counts as
    // damage.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_P(PlayerPrefsTest, FailedWritesLogOnceKeepValuesAndSucceedLater) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::Save();
    LogCapture log;
    PlayerPrefs::SetWriteFailureForTest(true);
    // The frames set 10 to 29, with a Save on frames 4, 9, 14 and 19 and one more after the loop.
    // All these failed tries may log one error between them.
    for (int frame = 0; frame < 20; ++frame) {
        PlayerPrefs::SetInt("coins", 10 + frame);
        PlayerPrefs::EndFrame();
        if (frame % 5 == 4) PlayerPrefs::Save();
    }
    PlayerPrefs::Save();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("No space left on device"));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 29);
    EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 1);

    // The disk is back: a later frame writes without a new change.
    PlayerPrefs::SetWriteFailureForTest(false);
    EndFramesUntilSaved();
    EXPECT_EQ(std::get<int32_t>(OnDisk(path).at("coins")), 29);
    EXPECT_TRUE(log.Contains("saved again"));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_P(PlayerPrefsTest, UnwritableFolderLogsOnceAndWritesOnceItExists) {
    // A file where the folder should be refuses every write, even to a privileged user.
    const std::string blocker = folder.File("data");
    WriteBytes(blocker, "not a folder");
    const std::string file = blocker + "/prefs.txt";
    LogCapture log;
    PlayerPrefs::Open(file);
    // Open doesn't complain about the unusable folder; the first failed write does.
    EXPECT_EQ(log.ErrorCount(), 0);
    PlayerPrefs::SetString("name", "Ana");
    for (int frame = 0; frame < 10; ++frame) {
        PlayerPrefs::EndFrame();
        PlayerPrefs::Save();
    }
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(file));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");

    fs::remove(blocker);
    fs::create_directories(blocker);
    EndFramesUntilSaved();
    EXPECT_EQ(std::get<std::string>(OnDisk(file).at("name")), "Ana");
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_P(PlayerPrefsTest, InMemoryStoreNeverTouchesTheDisk) {
    PlayerPrefs::Open("");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // With no file to write, changes must not count as unsaved, or a caller waiting for them would
    // never finish.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(fs::is_empty(folder.path));
    PlayerPrefs::Open("");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_P(PlayerPrefsTest, TemporariesOfSavesThatWereCutOffGoAtOpen) {
    const pid_t gone = ::fork();  // a process id nobody holds any more
    ASSERT_GE(gone, 0);
    // _exit ends the child without running the exit handlers or flushing the buffers it copied
    // from the test process.
    if (gone == 0) ::_exit(0);
    // Until it is reaped the child is a zombie and its id still counts as taken.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string goneTmp = ".tmp." + std::to_string(gone);
    const std::string parentTmp = ".tmp." + std::to_string(::getppid());  // alive: perhaps saving now
    // The first three must go: one has no process id and two carry the id of the ended child. The
    // last three must stay: the parent is alive, and .tmpl and .tmp.12x only resemble a
    // temporary's name.
    for (const std::string& name : {path + ".tmp", path + goneTmp, path + ".bak" + goneTmp, path + parentTmp,
                                    path + ".tmpl", path + ".tmp.12x"})
        WriteBytes(name, "half a save");
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coins", 5);
    EndFramesUntilSaved();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path)) left.push_back(entry.path().string());
    // A directory is listed in no fixed order, so both lists are sorted before comparing.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {path, path + parentTmp, path + ".tmp.12x", path + ".tmpl"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// The lambda gets gtest's info object, hence param.param. Its result ends the test's name and must
// differ for each policy.
INSTANTIATE_TEST_SUITE_P(Policies, PlayerPrefsTest,
                         ::testing::Values(Policy::background, Policy::onCallingThread),
                         [](const auto& param) {
                             return param.param == Policy::background ? "Background" : "OnCallingThread";
                         });

}  // namespace
