/*
 * Start switches on the summary's match type and calls OnMatchEnded on the matching receiver,
 * passing only the fields that receiver takes. The summary belongs to the carrier, so the carrier
 * is destroyed only after the receiver has returned.
 */
#include "game/menus/PostMatchManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/MatchServices.h"
#include "game/match/MatchSummary.h"
#include "game/names/Scenes.h"

namespace game {

void PostMatchManager::Start() {
    engine::World& world = gameObject().world();
    engine::GameObject* carrier = world.Find(names::carriers::matchSummary);
    if (!carrier) return;
    const MatchSummary* summary = carrier->GetComponent<MatchSummary>();
    if (!summary) {
        engine::Log::Error("\"MatchSummary\" without its record; dropped");
        world.Destroy(*carrier);
        return;
    }
    const engine::GameObject& self = gameObject();
    switch (summary->matchType) {
        case MatchType::storyMatch:
            // A story result without an id cannot be matched to a story, so no receiver is called.
            if (!summary->storyId.empty())
                if (auto* r = GetService<StoryMatchReceiver>(self))
                    r->OnMatchEnded(summary->result, summary->winner, summary->storyId);
            break;
        case MatchType::worldCup:
            if (auto* r = GetService<WorldCupMatchReceiver>(self))
                r->OnMatchEnded(summary->result, summary->winner);
            break;
        case MatchType::storyModeMatch:
            if (auto* r = GetService<SeasonMapMatchReceiver>(self))
                r->OnMatchEnded(summary->result, summary->winner, summary->playerGoals, summary->rivalGoals);
            break;
        case MatchType::quickMatch:
        case MatchType::undefined:
            break;
    }
    // Also reached when no receiver was found: an outcome is offered once and not kept for a later
    // try.
    world.Destroy(*carrier);
}

}  // namespace game
