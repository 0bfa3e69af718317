/*
 * Stretches three walls across the gaps between a goal box and the blocks around it, and hands
 * goals on to the match controller. Each fit is computed afresh from box and block, so repeated
 * fits do not add up.
 */
#include "game/match/GoalController.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/match/GameManager.h"
#include "game/names/PlayfieldNames.h"

namespace game {

using engine::Vec3;

void GoalController::FitWalls() {
    // The last argument picks the formula, not the wall: "left" fits towards a block at greater z,
    // "right" towards one at smaller z.
    if (rightWall && rightRef) FitWall(*rightWall, *rightRef, "left");
    if (leftWall && leftRef) FitWall(*leftWall, *leftRef, "right");
    if (topWall && topRef) FitWall(*topWall, *topRef, "bottom");
}

void GoalController::FitWall(engine::Transform& wall, const engine::Transform& wallRef,
                             std::string_view endpointPos) {
    const Vec3 goal = transform().position();
    const Vec3 goalSize = transform().lossyScale();
    const Vec3 ref = wallRef.localPosition();
    const Vec3 refSize = wallRef.localScale();
    const Vec3 own = wall.localPosition();
    const Vec3 ownSize = wall.localScale();
    if (endpointPos == "bottom") {
        const float height = std::abs(goal.y - ref.y) - goalSize.y / 2.f - refSize.y / 2.f;
        wall.SetLocalScale(Vec3(ownSize.x, height, ownSize.z));
        const float y = ((ref.y - refSize.y / 2.f) + (goal.y + goalSize.y / 2.f)) / 2.f;
        wall.SetLocalPosition(Vec3(own.x, y, own.z));
        return;
    }
    // Measured from edge to edge: box z 0, size 4 and block z 10, size 2 give 10 − 2 − 1 = 7,
    // centred below at (9 + 2) / 2 = 5.5, so the wall spans 2 to 9.
    const float length = std::abs(goal.z - ref.z) - goalSize.z / 2.f - refSize.z / 2.f;
    wall.SetLocalScale(Vec3(ownSize.x, goalSize.y, length));
    const float z = endpointPos == "left" ? ((ref.z - refSize.z / 2.f) + (goal.z + goalSize.z / 2.f)) / 2.f
                                          : ((ref.z + refSize.z / 2.f) + (goal.z - goalSize.z / 2.f)) / 2.f;
    wall.SetLocalPosition(Vec3(own.x, goal.y, z));
}

void GoalController::OnGoal(GoalSide side) {
    if (auto* m = engine::Find(names::playfield::manager))
        if (auto* gm = m->GetComponent<GameManager>()) gm->OnGoal(side);
}

}  // namespace game
