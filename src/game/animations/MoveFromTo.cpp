#include "game/animations/MoveFromTo.h"

#include "engine/core/GameObject.h"

namespace game {

// The resting place is read at creation, before the first switch-on uses it.
void MoveFromTo::Awake() { initPos = transform().position(); }

void MoveFromTo::OnEnable() {
    tween->Cancel();
    transform().SetPosition(fromPosIsStartPos ? initPos : fromPos);
    tween = engine::Tween::MoveLocal(transform(), toPos, duration).SetEase(easeType);
}

}  // namespace game
