/*
 * Looks for the clip player first, so a footballer without one keeps its animator running;
 * otherwise the animator is disabled before the emote starts.
 */
#include "game/match/EmoteManager.h"

#include "engine/core/GameObject.h"
#include "game/match/FootballerAnimator.h"

namespace game {

void EmoteManager::PlayEmote() {
    engine::GameObject* p = player.get();
    if (!p) return;
    auto* clips = p->GetComponentInChildren<FootballerClipPlayer>(true);
    if (!clips) return;
    if (auto* animator = p->GetComponentInChildren<FootballerAnimator>(true)) animator->SetEnabled(false);
    clips->SetEnabled(true);
    clips->PlayClip(emote);
}

}  // namespace game
