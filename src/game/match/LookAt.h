#pragma once
// Keeps an object turned towards a target (or the object with a tag), at a bounded turning rate.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class LookAt : public engine::Component {
    MM_COMPONENT(LookAt)
public:
    engine::Ref<engine::Transform> target;
    std::string targetTag;
    engine::Vec3 offset{0.f};
    float rotSpeed = 100.f;  // degrees per second

    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

private:
    bool reportedMissing = false;
};

}  // namespace game
