// Balance of the rival presets against the scripted player: N headless matches per preset, first to
// 3 goals, reporting wins, losses, mean match length, goals per minute and stuck states (the ball
// left untouched for more than 20 seconds of play).
//   balance_footballers [matches per preset = 50] [seed = 1]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/BallController.h"
#include "game/match/FootballerSetup.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/match/PlayerController.h"
#include "game/match/ScriptedPlayer.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/PlayfieldScene.h"

namespace {

using namespace game;

// Plays matches one after another in a single World and condenses each into an Outcome, which main
// adds up per preset. PlayOne stores the settings, loads the Playfield scene and steps it until
// another scene becomes active, reading scores and ball state after each step. The listener that
// main registers sets up the footballers and ball and adds the scripted player on every Playfield
// load, so it must be in place before the first PlayOne. The random generator is seeded once for
// the whole run, not once per match.
struct Outcome {
    int playerGoals = 0, rivalGoals = 0;
    double gameSeconds = 0.0;
    double longestUntouched = 0.0;
    // Set only when the post-match continue action is run; a match that ends otherwise counts as
    // neither win nor loss.
    bool finished = false;
    int escapes = 0;  // the ball left the pitch and was put back on the centre spot
};

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxGameSeconds = 15.0 * 60.0;

Outcome PlayOne(engine::World& world, RivalDifficulty preset) {
    MatchSettings s;
    s.matchType = MatchType::quickMatch;
    s.goalsToWin = 3;
    s.rivalDifficulty = preset;
    savedKeys::matchSettings.Set(s.ToJson());
    world.LoadSceneNow("Playfield");

    Outcome out;
    double untouched = 0.0;
    const double start = engine::Time::time();
    bool abandoned = false;
    // A pending load keeps the loop alive until it completes. Objects are looked up again after
    // each Step, so no pointer is held across a frame that may destroy its object.
    while (world.ActiveSceneName() == "Playfield" || world.IsSceneLoadPending()) {
        world.Step(kFrame);
        // Leaves before the lookups, so the Outcome keeps the last scores read in Playfield.
        if (world.ActiveSceneName() != "Playfield") break;
        engine::GameObject* manager = world.Find("Manager");
        auto* gm = manager ? manager->GetComponent<GameManager>() : nullptr;
        auto* ui = manager ? manager->GetComponent<InGameUIManager>() : nullptr;
        engine::GameObject* ballObj = world.FindWithTag("Ball");
        auto* ball = ballObj ? ballObj->GetComponent<BallController>() : nullptr;
        engine::GameObject* playerObj = world.FindWithTag("Player");
        auto* pc = playerObj ? playerObj->GetComponent<PlayerController>() : nullptr;
        // Frames with time stopped or the player unable to move hold the untouched count where it
        // is; they neither add to it nor clear it.
        const bool inPlay = engine::Time::timeScale() > 0.f && pc && pc->canMove;
        if (ball) {
            const engine::Vec3 b = ball->transform().position();
            // Below the pitch, beyond the long sides, or behind a goal line outside the goal box.
            const bool behindFrame = std::abs(b.x) > 21.2f && std::abs(b.z) > 3.5f;
            // A ball at x 22, z 1 is inside the goal box and left alone; at x 22, z 4 it is put
            // back, and beyond x 24 it is put back whatever its z.
            if (b.y < -1.f || std::abs(b.x) > 24.f || std::abs(b.z) > 15.f || behindFrame) {
                ++out.escapes;
                ball->ResetAll();
                ball->transform().SetPosition(engine::Vec3(0.f, 0.35f, 0.f));
                // The body is moved as well as the transform, so both hold the same position
                // before the next Step.
                if (auto* rb = ballObj->GetComponent<engine::Rigidbody>())
                    rb->SetPosition(engine::Vec3(0.f, 0.35f, 0.f));
            }
        }
        if (ball && inPlay) {
            untouched = ball->AttachedObject() ? 0.0 : untouched + engine::Time::deltaTime();
            if (untouched > out.longestUntouched) out.longestUntouched = untouched;
            // True only on the frame that crosses 20 seconds: going from 19.99 to 20.01 prints,
            // the next frame does not, so each untouched spell reports once.
            if (std::getenv("MM_BALANCE_DEBUG") && untouched > 20.0 &&
                untouched - engine::Time::deltaTime() <= 20.0) {
                const engine::Vec3 b = ball->transform().position();
                // playerObj and pc cannot be null here, because inPlay already required pc.
                const engine::Vec3 q = playerObj->transform().position();
                std::fprintf(stderr,
                             "stuck: ball (%.2f %.2f %.2f) player (%.2f %.2f %.2f) stick (%.2f %.2f) canMove "
                             "%d flinched %d\n",
                             b.x, b.y, b.z, q.x, q.y, q.z, pc->hor, pc->ver, pc->canMove, pc->isFlinched);
            }
        }
        if (gm) out.playerGoals = gm->playerGoals, out.rivalGoals = gm->rivalGoals;
        // The pending check stops a second press while the scene change is under way.
        if (ui && ui->isPostMatchShown && ui->postMatchContinueAction && !world.IsSceneLoadPending()) {
            out.finished = true;
            out.gameSeconds = engine::Time::time() - start;
            // Calls a copy, so the callable stays alive even if running it replaces or destroys
            // the member.
            auto press = ui->postMatchContinueAction;
            press();
        }
        // The flag makes this happen once per match. If abandoning starts a scene load, the loop
        // runs on until it completes; otherwise it breaks, as nothing would end it.
        if (!abandoned && engine::Time::time() - start > kMaxGameSeconds) {
            abandoned = true;
            out.gameSeconds = engine::Time::time() - start;
            if (gm) gm->AbandonMatch();
            if (!world.IsSceneLoadPending()) break;
        }
    }
    // Removes the summary object so that it is not still there when the next match loads.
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

    std::printf("%-13s %5s %6s %6s %9s %9s %8s %10s %6s %7s\n", "preset", "games", "wins", "losses",
                "mean min", "longest", "goals/m", "untouched", "stuck", "escapes");
    const RivalDifficulty presets[] = {RivalDifficulty::bad, RivalDifficulty::quickButBad,
                                       RivalDifficulty::regular, RivalDifficulty::slowButGreat,
                                       RivalDifficulty::goat};
    // Matched to presets by index, so both arrays need the same order and the loop's five entries.
    const char* names[] = {"bad", "quickButBad", "regular", "slowButGreat", "goat"};
    for (int p = 0; p < 5; ++p) {
        int wins = 0, losses = 0, stuck = 0, goals = 0, escapes = 0;
        double seconds = 0.0, longest = 0.0, untouched = 0.0;
        for (int i = 0; i < perPreset; ++i) {
            const Outcome o = PlayOne(world, presets[p]);
            if (o.finished && o.playerGoals > o.rivalGoals) ++wins;
            if (o.finished && o.rivalGoals > o.playerGoals) ++losses;
            if (o.longestUntouched > 20.0) ++stuck;
            // Goals and seconds include unfinished matches, unlike wins and losses.
            goals += o.playerGoals + o.rivalGoals;
            escapes += o.escapes;
            seconds += o.gameSeconds;
            longest = std::max(longest, o.gameSeconds);
            untouched = std::max(untouched, o.longestUntouched);
        }
        // With 50 matches, 9000 seconds and 200 goals, the mean is 3.00 minutes and the rate 200 /
        // 150 = 1.33 goals per minute.
        std::printf("%-13s %5d %6d %6d %9.2f %9.2f %8.2f %9.1fs %6d %7d\n", names[p], perPreset, wins, losses,
                    seconds / perPreset / 60.0, longest / 60.0, seconds > 0 ? goals / (seconds / 60.0) : 0.0,
                    untouched, stuck, escapes);
        std::fflush(stdout);
    }
    return 0;
}
