#pragma once
// Two colours an element may one day cycle between; it does nothing yet.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace game {

class ConstantColorChange : public engine::Component {
    MM_COMPONENT(ConstantColorChange)
public:
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
