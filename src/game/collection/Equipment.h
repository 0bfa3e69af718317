#pragma once
// The saved look read back as objects, and objects turned into what a footballer wears. Every saved
// id is checked here: an id that names no object, or an object of another category, is left off with
// a log line (the saved key itself is kept: a build that knows the object shows it again).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "game/content/WornPieces.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

/// The id equipped in a category: "none" when nothing (the default; "" reads as "none").
[[nodiscard]] std::string EquippedIdOf(ObjectCategory category, std::string_view defaultId = "none");

/// The catalogue object an id of that category names, or null: "none" and "" quietly, an unknown id
/// or one of another category with a log line naming where it was read (`where`).
[[nodiscard]] const UnlockableObject* ResolveObject(const ObjectCatalogue& catalogue, std::string_view id,
                                                    ObjectCategory category, std::string_view where);

/// The equipped object of every category in declaration order (damaged ids left off, logged).
[[nodiscard]] std::vector<const UnlockableObject*> SavedEquipment(const ObjectCatalogue& catalogue);

/// What a footballer shows of these objects: worn pieces, a whole-body skin and a skin colour. Objects
/// that are not worn (backgrounds, balls, wheel spins) are skipped; an object without a look is skipped
/// with a log line.
[[nodiscard]] Outfit OutfitOf(std::span<const UnlockableObject* const> objects);

/// Puts root and all its descendants in the layer.
void SetLayerIncludingChildren(engine::Transform& root, int layer);

}  // namespace game
