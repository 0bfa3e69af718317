/*
 * Checks the text listing of the preference store: one tab-separated line per key, giving its
 * name, whether it is secure or plain, and its value or the reason it can't be read. The tests
 * fill the store through typed keys and through raw writes, then compare the output of DumpPrefs.
 * The installation number gets a line, but neither its value nor its key name may appear.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SaveTestSupport.h"
#include "game/save/SaveDump.h"
#include "game/save/SavedKeys.h"

namespace game {
namespace {

using engine::PlayerPrefs;
namespace k = savedKeys;

class SaveDumpTest : public testing::SaveFixture {};

// A final line break adds no empty entry, because getline finds nothing after it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(SaveDumpTest, PrintsEveryKeySortedWithSecureValuesDecrypted) {
    WriteFreshInstallationKeys();
    k::normicoins.Set(120);
    k::storyModeCurrentLevel.Set(3);
    // The quotes and the line break must come out escaped; a raw line break would split this entry
    // into two lines.
    k::matchSettings.Set("{\"a\":1}\n");
    k::ShopProductBought("pack_gold").Set(1);  // not in the catalogue, found by decrypting
    PlayerPrefs::SetString("zz_unknown", "hola");
    PlayerPrefs::SetString(k::brunzic.Name(), "5");  // damaged secure value
    PlayerPrefs::SetFloat("ratio", 0.5f);

    std::ostringstream out;
    DumpPrefs(out);
    const auto lines = Lines(out.str());
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    const std::vector<std::string> expected{
        "(installation number)\tsecure\t(not shown)",
        "gameData_brunzic\tsecure\tunreadable: the text is not Base64",
        "gameData_equipped_skinColor\tsecure\t\"light\"",
        k::matchSettings.Name() + "\tplain\ttext \"{\\\"a\\\":1}\\n\"",
        "gameData_normicoins\tsecure\t\"120\"",
        "gameData_storyMode_currentLevel\tplain\tint 3",
        "gameData_unlockableObject_brown\tsecure\t\"1\"",
        "gameData_unlockableObject_dark\tsecure\t\"1\"",
        "gameData_unlockableObject_light\tsecure\t\"1\"",
        "pack_gold\tsecure\t\"1\"",
        "ratio\tplain\tfloat 0.5",
        "zz_unknown\tplain\ttext \"hola\"",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(out.str().find(SecurePlayerPrefs::RandKey()), std::string::npos);
}

TEST_F(SaveDumpTest, PlainValueUnderASecureKeyIsMarked) {
    // The catalogue lists this key as secure, so a plain integer under it is reported as
    // unreadable, with the value found.
    PlayerPrefs::SetInt(k::normicoins.Name(), 7);
    std::ostringstream out;
    DumpPrefs(out);
    EXPECT_NE(out.str().find("gameData_normicoins\tsecure\tunreadable: holds a plain int 7"),
              std::string::npos);
}

}  // namespace
}  // namespace game
