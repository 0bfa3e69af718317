/*
 * Reads which object is equipped in each category, checks it against the catalogue and turns
 * objects into the outfit a footballer shows. SavedEquipment passes each saved id through
 * ResolveObject, and OutfitOf then matches the objects it is given with their looks. The object
 * pointers come from the catalogue, which must outlive every list made here.
 */
#include "game/collection/Equipment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/LookCatalogue.h"
#include "game/save/SavedKeys.h"

namespace game {

std::string EquippedIdOf(ObjectCategory category, std::string_view defaultId) {
    const SecureText key{savedKeys::Equipped(category).Name(), std::string(defaultId)};
    std::string id = key.Get();
    if (id.empty()) id = "none";
    return id;
}

const UnlockableObject* ResolveObject(const ObjectCatalogue& catalogue, std::string_view id,
                                      ObjectCategory category, std::string_view where) {
    if (id.empty() || id == "none") return nullptr;
    const UnlockableObject* o = catalogue.Find(id);
    if (o == nullptr) {
        engine::Log::Info(where, ": the ", ToName(category), " '", id, "' names no object; left off");
        return nullptr;
    }
    if (o->category != category) {
        engine::Log::Info(where, ": '", id, "' is a ", ToName(o->category), ", not a ", ToName(category),
                          "; left off");
        return nullptr;
    }
    return o;
}

std::vector<const UnlockableObject*> SavedEquipment(const ObjectCatalogue& catalogue) {
    std::vector<const UnlockableObject*> out;
    for (ObjectCategory c : allObjectCategories)
        if (const UnlockableObject* o = ResolveObject(catalogue, EquippedIdOf(c), c, "Saved look"))
            out.push_back(o);
    return out;
}

Outfit OutfitOf(std::span<const UnlockableObject* const> objects) {
    Outfit outfit;
    for (const UnlockableObject* o : objects) {
        if (o == nullptr) continue;
        // Skin colour is tested on its own because it sets a colour in the outfit instead of
        // adding a worn piece.
        if (o->category != ObjectCategory::skinColor && !IsWearable(o->category)) continue;
        const ItemLook* look = FindLookItem(o->id);
        // The look found by id must agree with the object on the category, or a piece could be
        // worn in the wrong place. If two skin colours pass, the later one stays.
        if (look == nullptr || look->category != o->category) {
            engine::Log::Info("No look for the object '", o->id, "'; left off");
            continue;
        }
        if (o->category == ObjectCategory::skinColor)
            outfit.skinColor = look->skinColor;
        else
            outfit.Wear(look->piece);
    }
    return outfit;
}

void SetLayerIncludingChildren(engine::Transform& root, int layer) {
    root.gameObject().layer = layer;
    for (engine::Transform* child : root.Children()) SetLayerIncludingChildren(*child, layer);
}

}  // namespace game
