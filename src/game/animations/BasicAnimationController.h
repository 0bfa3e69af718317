#pragma once
// Holds a footballer's animator in "idle" or "run" (or neither), every frame.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BasicAnimationController : public engine::Component {
    MM_COMPONENT(BasicAnimationController)
public:
    engine::Ref<engine::Animator> anim;  // this object's or a child's when unset
    bool idle = false;
    bool run = false;

    void SetIdle() {
        idle = true;
        run = false;
    }
    void SetRun() {
        run = true;
        idle = false;
    }

    void Awake() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

}  // namespace game
