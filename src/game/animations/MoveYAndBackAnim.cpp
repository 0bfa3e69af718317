/*
 * A single endless ping-pong tween runs a factor between 0 and 1, and a closure turns it into a
 * position offset from the remembered rest. Rects move by anchored position, other objects by
 * local position.
 */
#include "game/animations/MoveYAndBackAnim.h"

#include "engine/core/GameObject.h"
#include "game/animations/UiTweens.h"

namespace game {

void MoveYAndBackAnim::Remember() {
    if (const auto* rect = engine::AsRect(transform()))
        startPos = engine::Vec3(rect->anchoredPosition(), 0.f);
    else
        startPos = engine::Vec3(engine::Vec2(transform().localPosition()), 0.f);
}

void MoveYAndBackAnim::Animate() {
    tween->Cancel();
    // Copied for the closure, so later edits to the fields take effect only at the next Animate.
    const engine::Vec3 rest = startPos;
    const engine::Vec3 by = moveBy;
    engine::Transform* t = &transform();
    auto place = [t, rest, by](float f) {
        // Relative to the rest position, so a rect keeps its anchors whatever its parent's size.
        if (auto* rect = engine::AsRect(*t))
            rect->SetAnchoredPosition3D(rest + by * f);
        else
            t->SetLocalPosition(rest + by * f);
    };
    place(0.f);
    tween = engine::Tween::Value(*this, 0.f, 1.f, moveDuration, place).SetPingPong(-1);
}

// The tween has no end of its own, so it is cancelled here; the next Animate begins at rest again.
void MoveYAndBackAnim::OnDisable() { tween->Cancel(); }

}  // namespace game
