#pragma once
// Effects read by the graphic on the same object: a shadow (one offset copy behind it) and an outline
// (four offset copies). Text passes them to the renderer as its outline and shadow.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Shadow : public Component {
    MM_COMPONENT(Shadow)
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 effectDistance{1.f, -1.f};  // canvas units
    /// The copies fade with the graphic.
    bool useGraphicAlpha = true;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class Outline : public Shadow {
    MM_COMPONENT(Outline)
};

}  // namespace engine
