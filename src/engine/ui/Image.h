#pragma once
// A coloured or textured rectangle: plain, nine-slice (a rounded panel), or filled (progress bars,
// radial timers).
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Filled };

class Image : public Graphic {
    MM_COMPONENT(Image)
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    /// Rounded corners in canvas units when no sprite border is given (drawn by the renderer).
    float cornerRadius = 0.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Clamped to [0, 1] when drawn.
    float fillAmount = 1.f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Canvas units per sprite pixel for a sliced border.
    float pixelsPerUnit = 1.f;

    /// Sets the size to the sprite's pixel size (no change without a sprite size).
    void SetNativeSize();
    void Populate(UiDrawContext& ctx) const override;
    /// Sliced borders in canvas units (left, bottom, right, top), shrunk to fit the rect.
    [[nodiscard]] Vec4 SliceBorder(const UiRect& r) const;
};

}  // namespace engine
