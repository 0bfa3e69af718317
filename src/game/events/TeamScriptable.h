#pragma once
// One national team of the World Cup, on a template made from assets/worldcup.json.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace game {

class TeamScriptable : public engine::Component {
    MM_COMPONENT(TeamScriptable)
public:
    std::string id;  // unique; what every saved team list holds
    std::string displayName;
    engine::Sprite flag;
    int group = 1;                           // 1 to 8
    engine::Ref<engine::GameObject> player;  // the rival template: its outfit is the team's kit

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
