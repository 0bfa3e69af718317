#pragma once
// Moves an object from initialPosition to toPos each time it is switched on, optionally turning it
// and flagging its animator while it travels. The dialog player and the World Cup call Animate too.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "game/animations/NotCopied.h"

namespace game {

class AutoAnim : public engine::Component {
    MM_COMPONENT(AutoAnim)
public:
    engine::Vec3 initialPosition{0.f};  // world
    engine::Vec3 toPos{0.f};            // world
    bool preAnimateOnEnable = true;
    bool animateOnEnable = false;
    bool rotate = false;
    engine::Vec3 initRot{0.f};       // Euler degrees
    engine::Vec3 afterAnimRot{0.f};  // Euler degrees
    float rotDuration = 0.25f;
    float duration = 0.f;
    float startDelay = 0.f;
    engine::Ease curveType = engine::kDefaultEase;
    bool startAndEndAnims = false;
    std::string startAnim;               // animator bool held true while travelling
    std::string endAnim;                 // not used
    engine::Ref<engine::Animator> anim;  // this object's or a child's when unset

    void Animate();
    /// Puts the object at initialPosition.
    void PreAnimate();
    /// Sets an animator bool (nothing without an animator).
    void SetAnim(const std::string& name, bool value);

    void Awake() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine Arrive();
    NotCopied<engine::RoutineHandle> arrival;
};

}  // namespace game
