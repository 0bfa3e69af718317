#include "game/scenes/MatchDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchBot.h"
#include "game/match/MatchSummary.h"
#include "game/scenes/PlayfieldScene.h"

namespace game {

namespace {

void EnsureBot(engine::GameObject* footballer) {
    if (footballer && !footballer->GetComponent<MatchBot>()) footballer->AddComponent<MatchBot>();
}

}  // namespace

std::string RunMatch(engine::World& world, const MatchRunOptions& options) {
    if (!world.HasScene("Playfield")) RegisterPlayfieldScene(world);
    if (!world.HasScene("Main")) world.RegisterScene("Main", [](engine::World&) {});
    world.LoadSceneNow("Playfield");

    const double start = engine::Time::unscaledTime();
    bool abandoned = false;
    while (world.ActiveSceneName() == "Playfield" || world.IsSceneLoadPending()) {
        if (options.scriptedFootballers) {
            EnsureBot(world.FindWithTag("Player"));
            EnsureBot(world.FindWithTag("AI"));
        }
        world.Step(options.frameDelta);
        if (world.ActiveSceneName() != "Playfield") break;
        auto* manager = world.Find("Manager");
        auto* ui = manager ? manager->GetComponent<InGameUIManager>() : nullptr;
        if (options.pressContinue && ui && ui->isPostMatchShown && ui->postMatchContinueAction &&
            !world.IsSceneLoadPending()) {
            auto press = ui->postMatchContinueAction;
            press();
        }
        if (!abandoned && engine::Time::unscaledTime() - start > options.maxSeconds) {
            engine::Log::Error("match driver: no end after ", options.maxSeconds, " seconds; abandoning");
            abandoned = true;
            if (auto* gm = manager ? manager->GetComponent<GameManager>() : nullptr) gm->AbandonMatch();
            if (!world.IsSceneLoadPending()) break;
        }
    }
    std::string json;
    if (auto* carrier = world.Find("MatchSummary")) {
        if (auto* summary = carrier->GetComponent<MatchSummary>()) json = summary->ToJson();
        world.Destroy(*carrier);
    }
    return json;
}

}  // namespace game
