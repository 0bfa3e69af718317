/*
 * Fills in the ReplayingAnim steps with scale: the resting scale is stored, set to zero, then
 * restored by a coroutine that later shrinks and destroys the object. The waits pace the sequence;
 * the tweens themselves are not awaited.
 */
#include "game/animations/InOutAnimUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;
using engine::WaitRealSeconds;

void InOutAnimUI::Remember() { startScale = transform().localScale(); }

void InOutAnimUI::PreAnimate() { transform().SetLocalScale(engine::Vec3(0.f)); }

void InOutAnimUI::Animate() {
    // An older run left alive would reach its Destroy in the middle of the new one.
    StopRoutine(*routine);
    routine = StartRoutine(Run());
}

engine::Routine InOutAnimUI::Run() {
    if (startDelay > 0.f) co_await WaitRealSeconds{startDelay};
    Tween::Scale(transform(), startScale, enterDuration).SetEase(enterEase).SetUnscaled();
    co_await WaitRealSeconds{enterDuration};
    co_await WaitRealSeconds{stayDuration};
    Tween::Scale(transform(), engine::Vec3(0.f), outDuration).SetEase(outEase).SetUnscaled();
    co_await WaitRealSeconds{outDuration};
    engine::Transform* parent = transform().parent();
    // Without a parent, destroyParent falls back to this object.
    engine::GameObject& doomed = destroyParent && parent ? parent->gameObject() : gameObject();
    gameObject().world().Destroy(doomed);
}

}  // namespace game
