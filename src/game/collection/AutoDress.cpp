/*
 * Chooses a list of unlockable objects and has the inventory put it on this object's character.
 * Every route ends in the plain Dress(), which picks the source by a fixed priority. The other
 * entry points only set the fields it reads, and ItemsOf turns an outfit's ids into objects.
 */
#include "game/collection/AutoDress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game {

namespace {

// A filled items list is used alone; the gear fields and skin colour count only when it is empty.
// Empty ids and "none" are skipped silently, unknown ones with a log line, so the result holds no
// null.
std::vector<const UnlockableObject*> ItemsOf(const RivalCustomizationScriptable& fit,
                                             const InventoryManager& inventory) {
    std::vector<const UnlockableObject*> out;
    const auto add = [&](const std::string& id) {
        if (id.empty() || id == "none") return;
        if (const UnlockableObject* o = inventory.GetUnlockableByID(id))
            out.push_back(o);
        else
            engine::Log::Info("Outfit '", fit.uid, "': '", id, "' names no object; left off");
    };
    if (!fit.items.empty()) {
        for (const std::string& id : fit.items) add(id);
        return out;
    }
    for (const std::string* id : {&fit.faceGear, &fit.headGear, &fit.chestGear, &fit.legsGear, &fit.footGear})
        add(*id);
    // The five-id form carries its colour as an enumeration.
    static constexpr const char* kColourIds[] = {"light", "brown", "dark"};
    const auto c = static_cast<std::size_t>(fit.skinColor);
    // The enumeration value is the index: 2 gives "dark". Anything outside the table adds no
    // colour, and a negative value turns into a huge index that fails the same test.
    if (c < std::size(kColourIds)) add(kColourIds[c]);
    return out;
}

}  // namespace

void AutoDress::Start() {
    if (dressOnStart) Dress();
}

void AutoDress::Dress() {
    // Also before the first frame: a screen dresses its figures the moment it opens.
    if (!inventory)
        if (engine::GameObject* manager = gameObject().world().Find("Manager"))
            inventory = manager->GetComponent<InventoryManager>();
    InventoryManager* inv = inventory.get();
    auto* character = gameObject().GetComponent<DressableCharacter>();
    // The inventory is looked up again on the next call as long as none was found.
    if (inv == nullptr || character == nullptr) {
        engine::Log::Info("'", gameObject().name, "': no inventory or dressable character; left as it is");
        return;
    }
    std::vector<const UnlockableObject*> list;
    // The current player wins over an outfit, and an outfit over itemsToWear; dressAs comes before
    // fitToWear.
    if (dressAsCurrentPlayer)
        list = inv->GetPlayerFullEquipation();
    else if (const RivalCustomizationScriptable* fit = dressAs ? dressAs.get() : fitToWear)
        list = ItemsOf(*fit, *inv);
    else
        list = itemsToWear;
    inv->EquipCharacter(*character, list, isOnUI);
}

// The list is kept for later calls, but it is worn only when neither dressAsCurrentPlayer nor
// dressAs is set.
void AutoDress::Dress(std::vector<const UnlockableObject*> wear) {
    itemsToWear = std::move(wear);
    Dress();
}

void AutoDress::DressAs(const RivalCustomizationScriptable& fit) {
    // An outfit on a live object is kept by reference; one on a template is read now.
    dressAs = fit.HasOwner() && !fit.gameObject().IsTemplate()
                  ? engine::Ref<RivalCustomizationScriptable>(const_cast<RivalCustomizationScriptable*>(&fit))
                  : nullptr;
    // Just one of the two is set, so Dress() finds the outfit by whichever way it is held.
    fitToWear = dressAs ? nullptr : &fit;
    Dress();
    // This raw pointer is meant for the one call above; cleared, it cannot outlive the outfit, and
    // a later Dress() does not see it.
    fitToWear = nullptr;
}

}  // namespace game
