/*
 * Runs as one routine from Start, pairing each scale tween with a wait of equal length.
 */
#include "game/animations/AppearAndVanish.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;

void AppearAndVanish::Start() { StartRoutine(Run()); }

engine::Routine AppearAndVanish::Run() {
    // Both halves are equal: duration 1 gives 0.5 seconds up and 0.5 down.
    const float half = duration / 2.f;
    Tween::Scale(transform(), maxScale, half).SetEase(engine::Ease::inOutQuint);
    co_await engine::WaitSeconds{half};
    Tween::Scale(transform(), 0.f, half).SetEase(engine::Ease::inOutQuint);
    co_await engine::WaitSeconds{half};
    gameObject().world().Destroy(gameObject());
}

}  // namespace game
