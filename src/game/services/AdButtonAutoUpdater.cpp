/*
 * Keeps a mark in step with rewarded advert readiness by polling: Update compares the state now
 * with the one last applied and calls Refresh only on a change.
 */
#include "game/services/AdButtonAutoUpdater.h"

#include "engine/core/Transform.h"
#include "game/services/AdService.h"
#include "game/services/AdvertNames.h"

namespace game {

namespace {
bool NoAdvertReady() {
    const AdService* ads = AdService::Shared();
    return !ads || !ads->IsRewardedAdReady();
}
}  // namespace

void AdButtonAutoUpdater::Awake() {
    // A mark assigned beforehand is kept; without any, Refresh only records the state.
    if (!unavailable)
        if (engine::Transform* t = transform().Find(advertNames::kUnavailable))
            unavailable = &t->gameObject();
}

void AdButtonAutoUpdater::OnEnable() { Refresh(); }

void AdButtonAutoUpdater::Update() {
    if (NoAdvertReady() != lastShown) Refresh();
}

void AdButtonAutoUpdater::Refresh() {
    lastShown = NoAdvertReady();
    if (unavailable) unavailable->SetActive(lastShown);
}

}  // namespace game
