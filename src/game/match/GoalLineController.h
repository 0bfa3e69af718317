#pragma once
// The goal-line trigger: a ball entering it is a goal into its side's goal.
#include "engine/core/Component.h"
#include "game/match/MatchTypes.h"

namespace game {

class GoalLineController : public engine::Component {
    MM_COMPONENT(GoalLineController)
public:
    GoalSide side = GoalSide::left;  // left: the player's goal; right: the rival's

    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
