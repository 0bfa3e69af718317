// A process killed at any moment while it saves leaves a file that opens with either the old or the new
// content, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsTestUtil.h"
#include "engine/prefs/TempFolder.h"

using engine::LogCapture;
using engine::PlayerPrefs;

using prefstest::FloatKey;

namespace {

constexpr int kFloatKeys = 200;

// Every key of one save carries the same step, so a mixture of two saves shows.
std::string Blob(int step) {
    return std::string(64 * 1024, static_cast<char>('a' + step % 26)) + std::to_string(step);
}

[[noreturn]] void RunSaver(const std::string& path) {
    engine::Log::SetQuiet(true);
    PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::background);
    PlayerPrefs::Open(path);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int step = PlayerPrefs::GetInt("step") + 1; std::chrono::steady_clock::now() < giveUp; ++step) {
        PlayerPrefs::SetInt("step", step);
        PlayerPrefs::SetString("blob", Blob(step));
        for (int k = 0; k < kFloatKeys; ++k)
            PlayerPrefs::SetFloat(FloatKey(k), float(step) + float(k) * 0.25f);
        // Alternate the frame's hand-off to the writer thread with a blocking save.
        if (step % 2) {
            PlayerPrefs::Save();
        } else {
            PlayerPrefs::EndFrame();
        }
    }
    ::_exit(0);
}

}  // namespace

TEST(PlayerPrefsCrash, KillAtRandomMomentsLeavesOldOrNewContent) {
    engine::Log::SetQuiet(true);
    PlayerPrefs::Close();  // no writer thread may be running across fork
    test::TempFolder folder;
    const std::string path = folder.File("prefs.txt");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(500, 40000);

    int lastStep = 0;
    for (int round = 0; round < 16; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunSaver(path);
        ::usleep(useconds_t(delayUs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        LogCapture log;
        PlayerPrefs::Open(path);
        ASSERT_EQ(log.ErrorCount(), 0)
            << "round " << round << ": " << (log.lines.empty() ? "" : log.lines[0]);
        const int step = PlayerPrefs::GetInt("step");
        ASSERT_GE(step, lastStep) << "round " << round << ": a saved step was lost";
        if (step == 0) {
            EXPECT_TRUE(PlayerPrefs::Keys().empty());
        } else {
            ASSERT_EQ(PlayerPrefs::GetString("blob"), Blob(step)) << "round " << round;
            for (int k = 0; k < kFloatKeys; ++k) {
                ASSERT_EQ(PlayerPrefs::GetFloat(FloatKey(k)), float(step) + float(k) * 0.25f) << k;
            }
        }
        // The backup is always whole too.
        std::string text, error;
        engine::PrefsValues values;
        EXPECT_NE(engine::PrefsFile::Read(path + ".bak", text, values, &error),
                  engine::PrefsFile::ReadResult::damaged)
            << error;
        lastStep = step;
        PlayerPrefs::Close();
    }
    EXPECT_GT(lastStep, 0);
}
