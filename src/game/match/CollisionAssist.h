#pragma once
// An extra collider kept on the position of another object, never colliding with it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class CollisionAssist : public engine::Component {
    MM_COMPONENT(CollisionAssist)
public:
    engine::Ref<engine::Transform> assitedObj;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

}  // namespace game
