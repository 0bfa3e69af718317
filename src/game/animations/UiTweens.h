#pragma once
// Tweens of interface values the engine's builders leave to their callers (a canvas group's alpha,
// a graphic's alpha, a rect's anchored position), and the screen size the slides start from.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

/// The screen in pixels, as the interface pass sees it (1920×1080 without one).
inline engine::Vec2 ScreenPixels(const engine::World& world) {
    const auto* ui = world.GetSubsystem<engine::UiSystem>();
    return ui ? ui->screenSize() : engine::Vec2(1920.f, 1080.f);
}

inline engine::TweenHandle TweenAlpha(engine::CanvasGroup& group, float to, float duration) {
    engine::CanvasGroup* g = &group;
    return engine::Tween::Float(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

inline engine::TweenHandle TweenAlpha(engine::Graphic& graphic, float to, float duration) {
    engine::Graphic* g = &graphic;
    return engine::Tween::Float(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

/// From the anchored position at the start to `to` (canvas units, z kept).
inline engine::TweenHandle TweenAnchoredPosition(engine::RectTransform& rect, engine::Vec3 to,
                                                 float duration) {
    engine::RectTransform* r = &rect;
    return engine::Tween::Color(
        rect, [r] { return engine::Vec4(r->anchoredPosition3D(), 0.f); },
        [r](const engine::Vec4& v) { r->SetAnchoredPosition3D(engine::Vec3(v)); }, engine::Vec4(to, 0.f),
        duration);
}

}  // namespace game
