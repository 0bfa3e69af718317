/*
 * Runs an endless coroutine that tweens the target's scale up and back, with its place in the
 * cycle held in step. Start measures the resting size and launches it. A later OnEnable launches a
 * fresh one if the old one has ended, and it picks up at step.
 */
#include "game/animations/ConstantGrowLoop.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;
using engine::Vec3;

engine::Transform& ConstantGrowLoop::Target() const { return rect ? *rect : transform(); }

void ConstantGrowLoop::Start() {
    startSize = engine::Vec2(Target().localScale());
    waitToGrow = StartRoutine(WaitToGrow());
}

void ConstantGrowLoop::OnEnable() {
    // Before Start there is no measured size, and Start launches the routine itself. A routine
    // still running is left alone, so two never drive one scale.
    if (!IsStarted() || waitToGrow->IsRunning()) return;
    waitToGrow = StartRoutine(WaitToGrow());
}

engine::Routine ConstantGrowLoop::WaitToGrow() {
    // Each way takes half the time: 0.5 s gives 0.25 s up and 0.25 s down.
    const float half = growAnimDur / 2.f;
    for (;;) {
        switch (step) {
            case Step::wait:
                co_await engine::WaitSeconds{waitTimeToGrow};
                // The step advances only after its wait, so one cut short is repeated from its
                // beginning.
                step = Step::grow;
                break;
            case Step::grow: {
                // Grown from the resting size, so a pulse resumed half-way never compounds.
                const float z = Target().localScale().z;
                Tween::Scale(Target(), Vec3(startSize * growMultiplier, z * growMultiplier), half);
                co_await engine::WaitSeconds{half};
                step = Step::shrink;
                break;
            }
            case Step::shrink:
                Tween::Scale(Target(), Vec3(startSize, 0.f), half);
                co_await engine::WaitSeconds{half};
                step = Step::wait;
                break;
        }
    }
}

}  // namespace game
