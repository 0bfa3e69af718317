/*
 * Remember runs before PreAnimate, whose overrides overwrite the very values it stores.
 */
#include "game/animations/ReplayingAnim.h"

namespace game {

void ReplayingAnim::Start() {
    Remember();
    PreAnimate();
    Animate();
    firstStart = true;
}

void ReplayingAnim::OnEnable() {
    if (!firstStart) return;
    PreAnimate();
    Animate();
}

}  // namespace game
