/*
 * Puts the clocks, scale, speed, physics step and frame count back to their initial values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    frameDelta = unscaledDelta = 0.f;
    gameTime = realTime = fixedTimeNow = 0.0;
    scale = 1.f;
    speed = 1.f;
    fixedDelta = kBaseFixedDeltaTime;
    frames = 0;
    inFixed = false;
}

}  // namespace engine
