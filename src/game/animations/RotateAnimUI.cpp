#include "game/animations/RotateAnimUI.h"

#include "engine/core/GameObject.h"

namespace game {

void RotateAnimUI::Start() {
    if (loop) StartRoutine(Spin());
}

engine::Routine RotateAnimUI::Spin() {
    // An awaiter, not a lambda, is kept across the suspensions: g++ refuses closures in a batched frame.
    const engine::Until turnDone{[this] { return !turn->IsActive(); }};
    while (loop) {
        turn = engine::Tween::RotateAround(transform(), rotateAxis, 360.f, rotateDuration);
        co_await engine::WaitRealSeconds{rotateDuration};
        // The turn runs on game time: while the game is paused, wait for it rather than stack turns.
        co_await turnDone;
    }
}

}  // namespace game
