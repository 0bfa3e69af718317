#pragma once
// A goal box and the three invisible walls closing the gap between it and the pitch's fixed frame.
// The box's world scale is the goal mouth; the references and walls are read in their local values,
// so they must sit under an unscaled parent at the origin, outside the object a giant goal scales.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/match/MatchTypes.h"

namespace engine {
class Transform;
}

namespace game {

class GoalController : public engine::Component {
    MM_COMPONENT(GoalController)
public:
    engine::Ref<engine::Transform> rightRef, leftRef, topRef;     // frame blocks: +z side, −z side, above
    engine::Ref<engine::Transform> rightWall, leftWall, topWall;  // walls fitted between box and blocks

    void Start() override { FitWalls(); }
    /// Fits the three walls to the current goal box (after every rescale).
    void FitWalls();
    /// Passes the goal to the match controller on "Manager".
    void OnGoal(GoalSide side);

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void FitWall(engine::Transform& wall, const engine::Transform& wallRef, std::string_view endpointPos);
};

}  // namespace game
