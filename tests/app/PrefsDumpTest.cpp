// The save dump run as a player's support would: on a real save file written by the game's stores.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {
std::string RunAndCapture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}
}  // namespace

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
    engine::PlayerPrefs::Close();

    const std::string out =
        RunAndCapture(std::string(MANOAMANO_BINARY) + " --prefs-dump --prefs " + file + " 2>/dev/null");
    EXPECT_NE(out.find("gameData_normicoins\tsecure\t\"250\""), std::string::npos) << out;
    EXPECT_NE(out.find("gameSettings_musicStatus\tplain\tint 0"), std::string::npos) << out;
    EXPECT_EQ(out.find(game::SecurePlayerPrefs::RandKey()), std::string::npos);
    engine::Log::SetQuiet(false);
    fs::remove_all(dir);
}
