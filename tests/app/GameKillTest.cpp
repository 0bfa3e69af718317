// The game killed while it writes progress, and bad files named on its command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Starts the game with args, its output thrown away; MM_DATA_DIR keeps its log in dir.
pid_t StartGame(const fs::path& dir, std::vector<std::string> args) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("MM_DATA_DIR", dir.c_str(), 1);
    if (FILE* null = std::fopen("/dev/null", "w")) {
        ::dup2(::fileno(null), 1);
        ::dup2(::fileno(null), 2);
    }
    std::vector<char*> argv{const_cast<char*>(MANOAMANO_BINARY)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(MANOAMANO_BINARY, argv.data());
    ::_exit(127);
}

/// The match description the game stored, as the disk holds it right now (empty when unreadable).
std::string StoredOnDisk(const std::string& prefs) {
    std::string text;
    engine::PrefsValues values;
    if (engine::PrefsFile::Read(prefs, text, values, nullptr) != engine::PrefsFile::ReadResult::ok) return {};
    auto it = values.find(game::savedKeys::matchSettings.Name());
    return it == values.end() ? std::string() : std::get<std::string>(it->second);
}

std::string Description(int round) {
    return R"({"matchType":1,"storyID":"ronda-)" + std::to_string(round) + R"(","goalsToWin":3})";
}

}  // namespace

// The game stores the match description it is given before its first frame ends, and the start-up
// stores the installation number: a kill right after either reaches the disk, or at any moment before,
// never loses what was saved and never leaves a file that does not open.
TEST(GameKill, ProgressSavedByTheGameSurvivesAKillRightAfterIt) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Close();
    const fs::path dir = fs::temp_directory_path() / ("mm_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.dat").string();
    const std::string description = (dir / "match.json").string();
    std::mt19937 rng(417);
    std::string lastSeen, installationNumber;
    int seenRounds = 0;
    for (int round = 1; round <= 8; ++round) {
        std::ofstream(description, std::ios::trunc) << Description(round);
        const auto start = Clock::now();
        const pid_t pid = StartGame(dir, {"--headless", "--seconds", "36000", "--seed", "3",
                                          "--match-settings", description, "--prefs", prefs});
        ASSERT_GT(pid, 0);
        // Odd rounds: killed at a random moment of the start-up. Even rounds: the moment the disk holds it.
        const bool isKilledOnSight = round % 2 == 0;
        const auto killAt =
            start + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(rng));
        bool isSeen = false;
        for (;;) {
            isSeen = StoredOnDisk(prefs) == Description(round);
            if (isKilledOnSight ? isSeen : Clock::now() >= killAt) break;
            if (Clock::now() - start > std::chrono::seconds(30)) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended before it was killed";
        if (isKilledOnSight) {
            ASSERT_TRUE(isSeen) << "round " << round << ": never stored";
        }

        engine::LogCapture log;
        engine::PlayerPrefs::Open(prefs);
        EXPECT_EQ(log.ErrorCount(), 0)
            << "round " << round << ": " << (log.lines.empty() ? "" : log.lines[0]);
        const std::string stored = game::savedKeys::matchSettings.Get();
        if (isSeen) {
            EXPECT_EQ(stored, Description(round)) << "round " << round << ": lost after it was saved";
        } else {
            EXPECT_TRUE(stored == Description(round) || stored == lastSeen)
                << "round " << round << ": " << stored;
        }
        if (stored == Description(round)) ++seenRounds;
        lastSeen = stored;
        // The installation number, once saved, never changes: the secure values stay readable.
        const std::string number = engine::PlayerPrefs::GetString(game::SecurePlayerPrefs::RandKey());
        if (!installationNumber.empty()) {
            EXPECT_EQ(number, installationNumber) << "round " << round;
        }
        if (!number.empty()) installationNumber = number;
        engine::PlayerPrefs::Close();
        EXPECT_EQ(log.ErrorCount(), 0) << "round " << round;
    }
    EXPECT_GE(seenRounds, 4);
    EXPECT_FALSE(installationNumber.empty());
    engine::Log::SetQuiet(false);
    fs::remove_all(dir);
}

TEST(GameKill, AMatchDescriptionThatIsNotARegularFileIsRefusedAtOnce) {
    const fs::path dir = fs::temp_directory_path() / ("mm_badarg_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = (dir / "match.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        const auto start = Clock::now();
        const pid_t pid = StartGame(dir, {"--headless", "--seconds", "1", "--match-settings", file, "--prefs",
                                          (dir / "prefs.dat").string()});
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() - start > std::chrono::seconds(20)) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                FAIL() << file << ": hung";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(WIFEXITED(status)) << file << ": killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << file;
    }
    std::ifstream log(dir / "manoamano.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("not a regular file"), std::string::npos) << text;
    fs::remove_all(dir);
}
