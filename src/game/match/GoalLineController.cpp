/*
 * Reports a ball entering the trigger to the first GoalController among the children of this
 * object's parent, then stops, so one entry is passed on once. Without a parent nothing is
 * reported.
 */
#include "game/match/GoalLineController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/match/GoalController.h"
#include "game/names/Tags.h"

namespace game {

void GoalLineController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(names::tags::ball)) return;
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    for (engine::Transform* child : parent->Children())
        if (auto* goal = child->gameObject().GetComponent<GoalController>()) {
            goal->OnGoal(side);
            return;
        }
}

}  // namespace game
