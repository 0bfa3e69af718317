// libFuzzer target: any match description is refused with a log line or read into settings whose own
// description reads back to the same settings. The authored rival templates are loaded, so references
// can resolve.
//
// MM_FUZZ_WRITE_SEEDS=<folder> writes descriptions naming the loaded templates there and exits (the
// corpus in the tree was made so).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchSettings.h"
#include "game/scenes/PlayfieldScene.h"

namespace {

engine::World* gWorld = nullptr;

void WriteSeeds(const std::string& folder, const game::MatchTemplates& t, game::AIPowerUpController* pu) {
    std::vector<game::MatchSettings> seeds(4);
    seeds[0].matchType = game::MatchType::quickMatch;
    seeds[0].rival = t.rivals.at(0);
    seeds[0].rivalDifficulty = game::RivalDifficulty::random;
    seeds[1].matchType = game::MatchType::storyModeMatch;
    seeds[1].storyID = "level-7";
    seeds[1].isTimed = true;
    seeds[1].durationInSeconds = 90;
    seeds[1].rivalFit = t.rivals.at(1)->GetComponent<game::RivalCustomizationScriptable>();
    seeds[1].rivalStats = t.rivals.at(1)->GetComponent<game::AIStats>();
    seeds[1].aiPowerUpController = pu;
    for (auto* r : t.rivals) seeds[2].rivals.emplace_back(r);
    seeds[2].goalsPerRival = 2;
    seeds[3].playerStartGoals = 1;
    seeds[3].rivalStartGoals = 2;
    seeds[3].goalsToWin = 5;
    for (size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(folder + "/seed-" + std::to_string(i) + ".json") << seeds[i].ToJson();
    std::_Exit(0);  // libFuzzer takes exit() for a crash of the target
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        gWorld = new engine::World();  // lives for the whole run, as the game's templates do
        const game::MatchTemplates templates = game::EnsureMatchTemplates(*gWorld);
        auto& pu = gWorld->CreateTemplate("RivalPowerUps").AddComponent<game::AIPowerUpController>();
        if (const char* folder = std::getenv("MM_FUZZ_WRITE_SEEDS")) WriteSeeds(folder, templates, &pu);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = game::MatchSettings::FromJson(text);
    if (!settings) return 0;
    const std::string json = settings->ToJson();
    const auto back = game::MatchSettings::FromJson(json);
    if (!back || back->ToJson() != json) std::abort();
    return 0;
}
