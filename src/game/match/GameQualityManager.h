#pragma once
// Kept in the match scene for its set-up; no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class GameQualityManager : public engine::Component {
    MM_COMPONENT(GameQualityManager)
public:
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
