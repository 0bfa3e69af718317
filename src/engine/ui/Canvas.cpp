/*
 * Keeps the shared list of enabled canvases and fits a root screen canvas to the screen, at the
 * scale given by an enabled CanvasScaler on the same object. Canvases join the list in OnEnable
 * and leave it in OnDisable or on destruction. UpdateScreen writes size, position and scale into
 * the RectTransform, so the layout below it works in canvas units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Built on first use, so it exists whenever a canvas registers, whatever the order of static
// initialisation.
std::vector<Canvas*>& ActiveCanvases() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return ActiveCanvases(); }

void Canvas::Awake() {
    if (!rectTransform()) Log::Error("ui: canvas '", gameObject().name, "' needs a RectTransform");
}

Canvas::~Canvas() { std::erase(ActiveCanvases(), this); }

void Canvas::OnEnable() {
    needsLayout = true;
    auto& r = ActiveCanvases();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(ActiveCanvases(), this); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateScreen(Vec2 screenPixels) {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        scale = 1.f;
        return;
    }
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    scale = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScale(screenPixels) : 1.f;
    // The negated test also catches NaN, which would otherwise spoil the division below.
    if (!(scale > 1e-6f)) scale = 1.f;
    if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    if (rt->anchorMin() != Vec2(0.f) || rt->anchorMax() != Vec2(0.f)) rt->SetAnchors(Vec2(0.f), Vec2(0.f));
    // At a scale of 1.5, a screen of 2880 by 1620 pixels becomes 1920 by 1080 units.
    rt->SetSizeDelta(screenPixels / scale);
    rt->SetAnchoredPosition(screenPixels * 0.5f);
    if (rt->localScale() != Vec3(scale)) rt->SetLocalScale(Vec3(scale));
    if (rt->localRotation() != math::Identity()) rt->SetLocalRotation(math::Identity());
}

void Canvas::ForceUpdateCanvases() {
    if (!World::HasCurrent()) return;
    if (auto* ui = World::Current().GetSubsystem<UiSystem>()) ui->UpdateCanvases();
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    float sw = screen.x / referenceResolution.x, sh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sw, sh);
        case ScreenMatchMode::Shrink:
            return std::max(sw, sh);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = math::Clamp01(matchWidthOrHeight);
            // Blending logarithms treats doubling and halving as equal: factors 2 and 0.5 at t =
            // 0.5 give 1, where a plain average gives 1.25.
            return std::pow(2.f, math::LerpUnclamped(std::log2(sw), std::log2(sh), t));
        }
    }
    return 1.f;
}

}  // namespace engine
