/*
 * Runs a world through one match, from loading the scene to reading its result. RunMatch registers
 * missing scenes, steps frames while keeping a bot on the footballers, and ends once another scene
 * is active or the time limit forces an abandon. The result travels on a carrier object that is
 * read after the loop.
 */
#include "game/scenes/MatchDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchBot.h"
#include "game/match/MatchSummary.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Scenes.h"
#include "game/names/Tags.h"
#include "game/scenes/PlayfieldScene.h"

namespace game {

namespace {

// Does nothing for null or for a footballer that already has a bot, so it may be called
// repeatedly.
void EnsureBot(engine::GameObject* footballer) {
    if (footballer && !footballer->GetComponent<MatchBot>()) footballer->AddComponent<MatchBot>();
}

}  // namespace

std::string RunMatch(engine::World& world, const MatchRunOptions& options) {
    if (!world.HasScene(std::string(names::scenes::playfield))) RegisterPlayfieldScene(world);
    // Leaving the match needs a scene to go to; an empty one is enough.
    if (!world.HasScene(std::string(names::scenes::main)))
        world.RegisterScene(std::string(names::scenes::main), [](engine::World&) {});
    world.LoadSceneNow(std::string(names::scenes::playfield));

    const double start = engine::Time::unscaledTime();
    bool abandoned = false;
    // These objects belong to the scene being played, so they are held as Refs and tested before
    // use.
    engine::Ref<engine::GameObject> manager = world.Find(names::playfield::manager);
    engine::Ref<GameManager> gm = manager ? manager->GetComponent<GameManager>() : nullptr;
    engine::Ref<InGameUIManager> ui = manager ? manager->GetComponent<InGameUIManager>() : nullptr;
    engine::Ref<engine::Transform> botRival;
    if (options.scriptedFootballers) EnsureBot(world.FindWithTag(names::tags::player));
    while (world.ActiveSceneName() == names::scenes::playfield || world.IsSceneLoadPending()) {
        // The rival is spawned at the first frame and again at each change of rival.
        if (options.scriptedFootballers && gm && gm->Rival() && botRival.get() != gm->Rival()) {
            botRival = gm->Rival();
            EnsureBot(&botRival->gameObject());
        }
        world.Step(options.frameDelta);
        if (options.afterFrame) options.afterFrame();
        if (world.ActiveSceneName() != names::scenes::playfield) break;
        if (options.pressContinue && ui && ui->isPostMatchShown && ui->postMatchContinueAction &&
            !world.IsSceneLoadPending()) {
            // Called through a copy, because the press may replace or clear the stored action
            // while it is still running.
            auto press = ui->postMatchContinueAction;
            press();
        }
        // Unscaled time keeps counting while the game is paused.
        if (!abandoned && engine::Time::unscaledTime() - start > options.maxSeconds) {
            engine::Log::Error("match driver: no end after ", options.maxSeconds, " seconds; abandoning");
            abandoned = true;
            if (gm) gm->AbandonMatch();
            // Without a pending load the loop would never end, as abandoned blocks a second
            // attempt.
            if (!world.IsSceneLoadPending()) break;
        }
    }
    std::string json;
    if (auto* carrier = world.Find(names::carriers::matchSummary)) {
        if (auto* summary = carrier->GetComponent<MatchSummary>()) json = summary->ToJson();
        // Removed so that a later run cannot read this match's record.
        world.Destroy(*carrier);
    }
    return json;
}

}  // namespace game
