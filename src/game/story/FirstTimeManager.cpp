/*
 * Places a pointing hand on each hinted button whose saved flag is still unset, and saves that
 * flag when the button is used. Start reads the flags once and fills the hand slots; SetUsed only
 * writes flags and leaves hands already placed alone. The first-session flag overrules the other
 * three: once it is set, Start places nothing and SetUsed returns at once.
 */
#include "game/story/FirstTimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {

using savedKeys::UiStat;

[[nodiscard]] bool IsSet(UiStat stat) { return savedKeys::UiStats(stat).Get() != 0; }

}  // namespace

bool FirstTimeManager::IsFirstTimeSessionCompleted() const { return IsSet(UiStat::firstSession); }

void FirstTimeManager::SetFirstSessionCompleted() { savedKeys::UiStats(UiStat::firstSession).Set(1); }

void FirstTimeManager::SetUsed(FirstTimeActions action) {
    if (IsFirstTimeSessionCompleted()) return;
    switch (action) {
        case FirstTimeActions::wakeUpBtn:
            savedKeys::UiStats(UiStat::wakeUpBtn).Set(1);
            // Only this action ends the session. The guard above then drops later calls, so a
            // level button not used by now keeps its flag unset.
            SetFirstSessionCompleted();
            break;
        case FirstTimeActions::levelBtn:
            savedKeys::UiStats(UiStat::levelBtn).Set(1);
            break;
        case FirstTimeActions::mainPlay:
            savedKeys::UiStats(UiStat::mainPlayBtn).Set(1);
            break;
    }
}

void FirstTimeManager::Start() {
    // PlaceHand dereferences the template unchecked, so this test must come before the calls.
    if (IsFirstTimeSessionCompleted() || !signalingHandTemplate) return;
    // Slot numbers equal the FirstTimeActions values, which HandOn uses as its index. A null size
    // keeps the template's own size.
    if (!IsSet(UiStat::mainPlayBtn)) hands[0] = PlaceHand(mainPlayBtn.get(), handPosMain, nullptr);
    if (!IsSet(UiStat::levelBtn)) hands[1] = PlaceHand(firstLevelBtn.get(), handPosFL, &hand3dSize);
    if (!IsSet(UiStat::wakeUpBtn)) hands[2] = PlaceHand(wakeUpBtn.get(), handPosWU, &hand3dSize);
}

engine::GameObject* FirstTimeManager::PlaceHand(engine::Transform* button, engine::Vec3 pos,
                                                const engine::Vec2* size) {
    if (button == nullptr) return nullptr;
    engine::SpawnParams at;
    at.parent = button;
    engine::GameObject& hand = gameObject().world().Instantiate(*signalingHandTemplate, at);
    hand.SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&hand.transform())) {
        rect->SetAnchoredPosition({pos.x, pos.y});
        if (size) rect->SetSizeDelta(*size);
    }
    return &hand;
}

engine::GameObject* FirstTimeManager::HandOn(FirstTimeActions action) const {
    const int i = int(action);
    return i >= 0 && i < 3 ? hands[i].get() : nullptr;
}

}  // namespace game
