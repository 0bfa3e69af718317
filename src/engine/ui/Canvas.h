#pragma once
// The root of an interface tree. A screen canvas covers the screen: its rect is the screen divided by
// the scale factor, in canvas units, y up; canvas space is the root's local space (origin at the
// screen's centre) and the world space of its elements is screen pixels (origin lower-left, y up). A world
// canvas is a rectangle placed in 3D like any object; pointers reach it through screenPointToRay (the camera
// that looks at it).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    MM_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later (on top) and receives pointers first.
    int sortingOrder = 0;
    /// World canvases: the ray of a screen point (pixels, y up) from the camera that shows the canvas.
    std::function<bool(Vec2 screen, Vec3& origin, Vec3& direction)> screenPointToRay;

    [[nodiscard]] RectTransform* rectTransform() const { return AsRect(transform()); }
    /// Canvas units to screen pixels (1 for world canvases).
    [[nodiscard]] float scaleFactor() const { return scale; }
    /// No canvas above it in the hierarchy.
    [[nodiscard]] bool isRootCanvas() const;

    /// Places a screen canvas over a screen of that size in pixels (the interface pass calls it).
    void UpdateScreen(Vec2 screenPixels);

    /// Enabled canvases of every world, in the order they were enabled.
    [[nodiscard]] static const std::vector<Canvas*>& Active();
    /// Solves every rect and layout of the current world's canvases now.
    static void ForceUpdateCanvases();

    Canvas() = default;
    Canvas(const Canvas&) = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    friend class LayoutRebuilder;
    float scale = 1.f;
    bool needsLayout = true;  // switched on: laid out whether or not its groups changed
};

/// Scales a screen canvas from a reference resolution.
class CanvasScaler : public Component {
    MM_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    /// Expand: the reference rectangle always fits (width matched on screens narrower than it,
    /// height on wider ones). Shrink: the reverse. MatchWidthOrHeight: blend by matchWidthOrHeight.
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.f, 1080.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.f;  // 0 width, 1 height (MatchWidthOrHeight), blended in log space
    float constantScaleFactor = 1.f;

    /// Pixels per canvas unit for a screen of that size.
    [[nodiscard]] float ComputeScale(Vec2 screenPixels) const;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
