#include "game/menus/RotateAnimUI.h"

#include "engine/core/GameObject.h"

namespace game {

void RotateAnimUI::Start() {
    if (loop) StartRoutine(Spin());
}

engine::Routine RotateAnimUI::Spin() {
    while (loop) {
        turn = engine::Tween::RotateAround(transform(), rotateAxis, 360.f, rotateDuration);
        co_await engine::WaitRealSeconds{rotateDuration};
        // The turn runs on game time: while the game is paused, wait for it rather than stack turns.
        co_await engine::Until{[this] { return !turn->IsActive(); }};
    }
}

}  // namespace game
