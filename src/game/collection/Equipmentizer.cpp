/*
 * Passes the piece's mesh, its WornPiece bone names and the target mesh to MapBonesByName; if one
 * of the three is missing, nothing is mapped.
 */
#include "game/collection/Equipmentizer.h"

#include "engine/core/GameObject.h"
#include "game/content/WornPieces.h"

namespace game {

bool Equipmentizer::DefineBones() {
    auto* piece = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    auto* worn = gameObject().GetComponentInChildren<WornPiece>(true);
    if (piece == nullptr || worn == nullptr || !TargetMeshRenderer) return false;
    return MapBonesByName(*piece, worn->boneNames, *TargetMeshRenderer);
}

}  // namespace game
