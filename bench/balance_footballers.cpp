// Balance of the rival presets against the scripted player: N headless matches per preset, first to
// 3 goals, reporting wins, losses, mean match length, goals per minute and stuck states (the ball
// left untouched for more than 20 seconds of play).
//   balance_footballers [matches per preset = 50] [seed = 1]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/BallController.h"
#include "game/match/FootballerSetup.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/match/PlayerController.h"
#include "game/match/ScriptedPlayer.h"
#include "game/scenes/PlayfieldScene.h"

namespace {

using namespace game;

struct Outcome {
    int playerGoals = 0, rivalGoals = 0;
    double gameSeconds = 0.0;
    double longestUntouched = 0.0;
    bool finished = false;
};

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxGameSeconds = 15.0 * 60.0;

Outcome PlayOne(engine::World& world, RivalDifficulty preset) {
    MatchSettings s;
    s.matchType = MatchType::quickMatch;
    s.goalsToWin = 3;
    s.rivalDifficulty = preset;
    engine::PlayerPrefs::SetString(std::string(kMatchSettingsKey), s.ToJson());
    world.LoadSceneNow("Playfield");

    Outcome out;
    double untouched = 0.0;
    const double start = engine::Time::time();
    bool abandoned = false;
    while (world.ActiveSceneName() == "Playfield" || world.IsSceneLoadPending()) {
        world.Step(kFrame);
        if (world.ActiveSceneName() != "Playfield") break;
        engine::GameObject* manager = world.Find("Manager");
        auto* gm = manager ? manager->GetComponent<GameManager>() : nullptr;
        auto* ui = manager ? manager->GetComponent<InGameUIManager>() : nullptr;
        engine::GameObject* ballObj = world.FindWithTag("Ball");
        auto* ball = ballObj ? ballObj->GetComponent<BallController>() : nullptr;
        engine::GameObject* playerObj = world.FindWithTag("Player");
        auto* pc = playerObj ? playerObj->GetComponent<PlayerController>() : nullptr;
        const bool inPlay = engine::Time::timeScale() > 0.f && pc && pc->canMove;
        if (ball && inPlay) {
            untouched = ball->AttachedObject() ? 0.0 : untouched + engine::Time::deltaTime();
            if (untouched > out.longestUntouched) out.longestUntouched = untouched;
        }
        if (gm) out.playerGoals = gm->playerGoals, out.rivalGoals = gm->rivalGoals;
        if (ui && ui->isPostMatchShown && ui->postMatchContinueAction && !world.IsSceneLoadPending()) {
            out.finished = true;
            out.gameSeconds = engine::Time::time() - start;
            auto press = ui->postMatchContinueAction;
            press();
        }
        if (!abandoned && engine::Time::time() - start > kMaxGameSeconds) {
            abandoned = true;
            out.gameSeconds = engine::Time::time() - start;
            if (gm) gm->AbandonMatch();
            if (!world.IsSceneLoadPending()) break;
        }
    }
    if (auto* carrier = world.Find("MatchSummary")) world.Destroy(*carrier);
    world.Step(kFrame);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int perPreset = argc > 1 ? std::atoi(argv[1]) : 50;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    engine::Random::Seed(seed);
    engine::World world;
    RegisterPlayfieldScene(world);
    world.RegisterScene("Main", [](engine::World&) {});
    world.AddSceneLoadedListener([&world](const std::string& name) {
        if (name != "Playfield") return;
        if (engine::GameObject* t = EnsureMatchTemplates(world).rivalBody) SetUpRivalFootballer(*t);
        if (engine::GameObject* b = world.FindWithTag("Ball")) SetUpBall(*b);
        if (engine::GameObject* p = world.FindWithTag("Player")) {
            SetUpPlayerFootballer(*p);
            p->AddComponent<ScriptedPlayer>();
        }
    });

    std::printf("%-13s %5s %6s %6s %9s %9s %8s %10s %6s\n", "preset", "games", "wins", "losses", "mean min",
                "longest", "goals/m", "untouched", "stuck");
    const RivalDifficulty presets[] = {RivalDifficulty::bad, RivalDifficulty::quickButBad, RivalDifficulty::regular,
                                       RivalDifficulty::slowButGreat, RivalDifficulty::goat};
    const char* names[] = {"bad", "quickButBad", "regular", "slowButGreat", "goat"};
    for (int p = 0; p < 5; ++p) {
        int wins = 0, losses = 0, stuck = 0, goals = 0;
        double seconds = 0.0, longest = 0.0, untouched = 0.0;
        for (int i = 0; i < perPreset; ++i) {
            const Outcome o = PlayOne(world, presets[p]);
            if (o.finished && o.playerGoals > o.rivalGoals) ++wins;
            if (o.finished && o.rivalGoals > o.playerGoals) ++losses;
            if (o.longestUntouched > 20.0) ++stuck;
            goals += o.playerGoals + o.rivalGoals;
            seconds += o.gameSeconds;
            longest = std::max(longest, o.gameSeconds);
            untouched = std::max(untouched, o.longestUntouched);
        }
        std::printf("%-13s %5d %6d %6d %9.2f %9.2f %8.2f %9.1fs %6d\n", names[p], perPreset, wins, losses,
                    seconds / perPreset / 60.0, longest / 60.0, seconds > 0 ? goals / (seconds / 60.0) : 0.0,
                    untouched, stuck);
        std::fflush(stdout);
    }
    return 0;
}
