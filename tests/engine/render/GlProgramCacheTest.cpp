// Programs built at first use and kept between runs: the pictures never depend on where a program
// came from, and a cache file that cannot be used is logged and replaced. Skips without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "HiddenWindow.h"
#include "RenderDemo.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlRenderer.h"

using namespace engine;

namespace {

// Each test gets its own hidden window and a folder named by process id and test name, removed
// before and after. The tests draw one scene several times and vary only how its programs are
// obtained, so the pictures must be equal.
class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = demo::OpenHiddenWindow(320, 180);
        if (!window) GTEST_SKIP() << "no display";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("mm_programs_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder);
    }
    // Runs after a skipped SetUp too: window is then null and folder empty, which reset and the
    // error_code overload of remove_all tolerate.
    void TearDown() override {
        window.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    /// The demo drawn by a new renderer; `cached` keeps its programs in the test's folder.
    Bitmap Draw(bool cached, bool prepared = false, GlProgramCache::Stats* stats = nullptr) {
        // A new renderer per call, so that programs are compiled or read from the folder rather
        // than left over from the last draw.
        GlRenderer renderer(*window);
        // Set before PrepareAllPrograms and Render, so that the programs they build go through the
        // cache.
        if (cached) renderer.SetProgramCacheFolder(folder.string());
        if (prepared) renderer.PrepareAllPrograms();
        demo::RenderDemo scene;
        DrawList frame;
        scene.Fill(frame);
        renderer.Render(frame);
        Bitmap img;
        // EXPECT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer.ReadPixels(img));
        // Read after Render, since programs built at first use are counted only by then. Without a
        // cache the caller's stats stay as they were.
        if (stats != nullptr && renderer.programCache() != nullptr) *stats = renderer.programCache()->stats();
        return img;
    }
    bool CacheWorksHere() {
        GlProgramCache probe(folder.string());
        return probe.IsEnabled();
    }
    std::unique_ptr<GlWindow> window;
    std::filesystem::path folder;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the next Draw opens the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ProgramCacheTest, ProgramsBuiltAtFirstUseDrawTheSamePictureAsProgramsPreparedUpFront) {
    const Bitmap lazy = Draw(false), prepared = Draw(false, true);
    // Two empty images would compare equal.
    ASSERT_GT(lazy.width, 0);
    EXPECT_TRUE(lazy.rgba == prepared.rgba);
}

TEST_F(ProgramCacheTest, ProgramsLoadedFromTheCacheDrawTheSamePicture) {
    if (!CacheWorksHere()) GTEST_SKIP() << "the driver offers no program binary format";
    GlProgramCache::Stats first, second;
    const Bitmap compiled = Draw(true, false, &first);
    EXPECT_GE(first.stored, 3) << "lit, shadow and interface programs";
    EXPECT_EQ(first.loaded, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "Lit.bin"));
    // Starts after the first draw, so it holds only what the second one logs.
    LogCapture log;
    const Bitmap loaded = Draw(true, false, &second);
    // As many programs are loaded as the first run stored, and none is written again.
    EXPECT_EQ(second.loaded, first.stored);
    EXPECT_EQ(second.rejected, 0);
    EXPECT_EQ(second.stored, 0);
    EXPECT_TRUE(loaded.rgba == compiled.rgba);
    EXPECT_FALSE(log.Contains("Program cache"));
}

TEST_F(ProgramCacheTest, UnusableCacheFileIsLoggedIgnoredAndReplaced) {
    if (!CacheWorksHere()) GTEST_SKIP() << "the driver offers no program binary format";
    // Fills the folder with good files and gives the picture that each case must still produce.
    const Bitmap reference = Draw(true);
    const std::filesystem::path lit = folder / "Lit.bin";
    const std::string good = ReadAll(lit);
    ASSERT_GT(good.size(), 40u);
    std::uint32_t driverLength = 0;
    // The length of the driver text sits at byte 8, the text at 12 and the shader hash right after
    // it: a length of 30 puts the hash at 42.
    std::memcpy(&driverLength, good.data() + 8, sizeof driverLength);
    const std::size_t driverAt = 12, hashAt = 12 + driverLength;

    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not a cache file", [](std::string) { return std::string("hello, world"); },
         "is not a program cache file"},
        {"empty", [](std::string) { return std::string(); }, "is not a program cache file"},
        {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }, "is damaged"},
        {"a byte of the binary changed",
         [](std::string s) {
             // XOR with a non-zero mask always changes the byte and keeps the length, so the
             // checksum is what fails, not the size.
             s.back() = char(s.back() ^ 0x5A);
             return s;
         },
         "checksum"},
        {"another driver",
         [&](std::string s) {
             s[driverAt] = char(s[driverAt] ^ 0x20);
             return s;
         },
         "another graphics driver"},
        {"other shader text",
         [&](std::string s) {
             s[hashAt] = char(s[hashAt] ^ 0x01);
             return s;
         },
         "other shader text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spoiled from good, not from the file the last case left.
        WriteAll(lit, c.spoil(good));
        GlProgramCache::Stats stats;
        LogCapture log;
        const Bitmap img = Draw(true, false, &stats);
        EXPECT_TRUE(log.Contains("Program cache: " + lit.string()));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("compiling 'Lit'"));
        // Only Lit was spoiled; the other programs still load from their files.
        EXPECT_EQ(stats.rejected, 1);
        EXPECT_EQ(stats.stored, 1) << "the compiled program replaces the file";
        EXPECT_TRUE(img.rgba == reference.rgba);
        // A further run shows that the replacement file is accepted.
        GlProgramCache::Stats again;
        (void)Draw(true, false, &again);
        EXPECT_EQ(again.rejected, 0);
    }
}

}  // namespace
