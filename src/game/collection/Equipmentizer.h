#pragma once
// Inside a worn shirt, pair of shorts or boots: points the piece's skinned mesh at the bones of the
// body it is put on, by bone name.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/scene/MeshRenderer.h"

namespace game {

class Equipmentizer final : public engine::Component {
    MM_COMPONENT(Equipmentizer)
public:
    engine::Ref<engine::SkinnedMeshRenderer> TargetMeshRenderer;

    /// Maps every bone of the piece onto the target's bone of the same name. At the first name the
    /// target lacks it logs `Unable to map bone "name" to target skeleton.` and leaves the rest empty
    /// (they draw in the bind pose). Returns whether every bone was mapped.
    bool DefineBones();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
