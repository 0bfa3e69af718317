#pragma once
// A rival's outfit, on a rival footballer template.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/collection/ObjectTypes.h"

namespace game {

class RivalCustomizationScriptable : public engine::Component {
    MM_COMPONENT(RivalCustomizationScriptable)
public:
    std::string uid;       // found again by the quick-match set-up
    std::string headGear;  // object identifiers; "none" for nothing
    std::string faceGear;
    std::string chestGear;
    std::string legsGear;
    std::string footGear;
    std::vector<std::string> items;  // when not empty, worn instead of the five identifiers
    SkinColors skinColor = SkinColors::lightSkin;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
