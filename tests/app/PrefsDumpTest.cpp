// The save dump run as a player's support would: on a real save file written by the game's stores.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {
// Runs the command through the shell, so its own redirections decide whether standard error is
// part of the result. The exit code is -1 when the child did not exit normally, and it stays
// untouched when popen fails, so callers set it beforehand.
std::string RunAndCapture(const std::string& command, int* exitCode = nullptr) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // pclose waits for the child and returns a wait status, not the exit code, so it has to be
        // decoded before use.
        const int status = pclose(p);
        if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// the same empty string as an empty one.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every name in the folder with its bytes (links shown by their target).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // A sorted map makes two snapshots comparable whatever order the directory iterator returns
    // the names in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto name = e.path().filename().string();
        // symlink_status does not follow links. A link to /dev/zero is therefore recorded by its
        // target, and a FIFO becomes "(special)"; reading either one here would hang the test
        // itself.
        if (fs::is_symlink(e.symlink_status()))
            out[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (fs::is_regular_file(e.symlink_status()))
            out[name] = FileBytes(e.path());
        else
            out[name] = "(special)";
    }
    return out;
}

class PrefsDumpFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("mm_dump_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "prefs.dat").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// The dump's output and its log lines (standard error), within a time limit.
    std::string Dump(int* exitCode) const {
        // If the dump hangs, timeout ends it after 20 seconds and exits with 124, so the test
        // fails instead of blocking the suite.
        return RunAndCapture(
            "timeout 20 " + std::string(MANOAMANO_BINARY) + " --prefs-dump --prefs " + file + " 2>&1",
            exitCode);
    }

    std::filesystem::path dir;
    std::string file;
};

TEST(PrefsDump, DecodesARealSaveWrittenWithTheBuildSettings) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mm_dump_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.dat").string();
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open(file);
    game::SecurePlayerPrefs::ResetToDefaults();
    game::SecurePlayerPrefs::Init();
    game::savedKeys::normicoins.Set(250);
    game::savedKeys::musicStatus.Set(0);
    // The dump is a separate process that reads the file from disk, so the store is closed before
    // it starts.
    engine::PlayerPrefs::Close();

    const std::string out =
        RunAndCapture(std::string(MANOAMANO_BINARY) + " --prefs-dump --prefs " + file + " 2>/dev/null");
    // A line is name, kind and value with tabs between. The secure number is shown as quoted text,
    // the plain one as a typed int.
    EXPECT_NE(out.find("gameData_normicoins\tsecure\t\"250\""), std::string::npos) << out;
    EXPECT_NE(out.find("gameSettings_musicStatus\tplain\tint 0"), std::string::npos) << out;
    EXPECT_EQ(out.find(game::SecurePlayerPrefs::RandKey()), std::string::npos);
    engine::Log::SetQuiet(false);
    fs::remove_all(dir);
}

TEST_F(PrefsDumpFolder, NeverWritesAnything) {
    // A missing save: nothing created, no installation number drawn into a new file.
    int code = -1;
    std::string out = Dump(&code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << out;
    EXPECT_EQ(out.find("installation number"), std::string::npos) << out;

    // A damaged save with a good backup: shown from the backup, both left byte for byte.
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open(file);
    game::SecurePlayerPrefs::ResetToDefaults();
    game::SecurePlayerPrefs::Init();
    game::savedKeys::normicoins.Set(250);
    // This save puts 250 on disk, and the later write of 300 turns it into the backup. Only the
    // main file ever holds 300 and it is overwritten below, so finding 250 in the output proves
    // that the backup was read.
    engine::PlayerPrefs::Save();
    game::savedKeys::normicoins.Set(300);
    engine::PlayerPrefs::Close();
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << "#manoamano-prefs 1\ni gameData"; }
    // Taken after the damage and before the dump, so that a repair of the main file or a rewritten
    // backup would show as a difference.
    const auto before = Snapshot(dir);
    out = Dump(&code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("gameData_normicoins\tsecure\t\"250\""), std::string::npos) << out;
    EXPECT_NE(out.find("is damaged"), std::string::npos) << out;
    EXPECT_EQ(Snapshot(dir), before);
    engine::Log::SetQuiet(false);
}

TEST_F(PrefsDumpFolder, AFifoOrADeviceInPlaceOfTheSaveIsRefusedAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Both would trap a reader that simply opens the path: opening a FIFO blocks until a writer
    // appears, and /dev/zero never reaches its end.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const auto& c : cases) {
        // Both makers fail if the name already exists. Removing a link deletes the link and not
        // its target.
        std::filesystem::remove_all(file);
        c.make();
        const auto before = Snapshot(dir);
        int code = -1;
        const std::string out = Dump(&code);
        // Refusing the file still counts as a successful dump, so the exit code is 0 and only the
        // message tells the refusal apart.
        EXPECT_EQ(code, 0) << c.what << " (124: hung)\n" << out;
        EXPECT_NE(out.find("not a regular file"), std::string::npos) << c.what << "\n" << out;
        EXPECT_EQ(Snapshot(dir), before) << c.what;
    }
}

}  // namespace
