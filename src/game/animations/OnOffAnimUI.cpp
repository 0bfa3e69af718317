/*
 * Stores the resting world position, drops the element below the screen and tweens it back.
 */
#include "game/animations/OnOffAnimUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/animations/UiTweens.h"

namespace game {

// Must be read before PreAnimate, which overwrites y.
void OnOffAnimUI::Remember() { startPos = transform().position(); }

void OnOffAnimUI::PreAnimate() {
    engine::Vec3 p = transform().position();
    p.y = -ScreenPixels(gameObject().world()).y;
    transform().SetPosition(p);
}

void OnOffAnimUI::Animate() {
    engine::Tween::Move(transform(), startPos, duration).SetEase(easeType).SetUnscaled();
}

}  // namespace game
