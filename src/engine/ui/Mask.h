#pragma once
// Clips the children of an element to its rectangle, for drawing and for pointers. Mask also draws
// its own graphic unless showMaskGraphic is off; RectMask2D has no graphic of its own.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
    MM_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class RectMask2D : public Component {
    MM_COMPONENT(RectMask2D)
public:
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
