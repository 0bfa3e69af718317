#pragma once
// Whole-body skins: the body of `player` takes the skin's material, or its own skin material back.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

class SkinManager final : public engine::Component {
    MM_COMPONENT(SkinManager)
public:
    std::shared_ptr<engine::Material> baseMat;  // null: the figure's own skin material
    engine::Ref<engine::GameObject> player;     // a footballer figure

    /// A skin object's material on the body; null (or an object without a look) gives baseMat back.
    void ChangeSkin(const UnlockableObject* skinObj);
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
