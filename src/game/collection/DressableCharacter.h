#pragma once
// A character that can be dressed (previews, rewards, team choices): where its head pieces go. On a
// footballer figure the anchors left unset are taken from the figure when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class DressableCharacter final : public engine::Component {
    MM_COMPONENT(DressableCharacter)
public:
    engine::Ref<engine::Transform> headAnchor;
    engine::Ref<engine::Transform> facePaintAnchor;  // may stay unset
    engine::Ref<engine::Transform> faceAnchor;
    engine::Ref<engine::Transform> beardAnchor;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
