/*
 * Turns a ball's entry into the trigger volume into an "OnGoal" message for the manager object,
 * looked up at the first such entry and then kept.
 */
#include "game/training/TrainingGoalAssist.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"

namespace game {

void TrainingGoalAssist::OnTriggerEnter(engine::Collider& other) {
    if (!other.HasOwner() || !other.gameObject().CompareTag(names::tags::ball)) return;
    if (!manager) manager = engine::Find(names::trainingField::manager);
    if (engine::GameObject* m = manager.get()) m->SendMessage("OnGoal");
}

}  // namespace game
