#pragma once
// Dresses the character of its own object (beside a DressableCharacter) before its first frame: as the
// player's current look, as a rival outfit, or with a list of objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/MatchServices.h"

namespace game {

class InventoryManager;
class RivalCustomizationScriptable;

class AutoDress final : public engine::Component, public OutfitFigure {
    MM_COMPONENT(AutoDress)
public:
    bool dressOnStart = true;
    bool dressAsCurrentPlayer = false;
    bool isOnUI = false;
    std::vector<const UnlockableObject*> itemsToWear;
    engine::Ref<RivalCustomizationScriptable> dressAs;
    engine::Ref<InventoryManager> inventory;  // the one on "Manager" when unset

    /// Dresses with the current look, dressAs's items, or itemsToWear (in that order of preference).
    void Dress();
    void Dress(std::vector<const UnlockableObject*> wear);
    void DressAs(const RivalCustomizationScriptable& fit) override;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    const RivalCustomizationScriptable* fitToWear = nullptr;  // DressAs of an outfit that is not an object
};

}  // namespace game
