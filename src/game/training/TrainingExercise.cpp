/*
 * Gives the exercises their shared way into the scene: the frame on their own object and the
 * active props group. FindPropsGroup stores the group that PropsActor searches, so it has to run
 * first.
 */
#include "game/training/TrainingExercise.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/names/TrainingFieldNames.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

TrainingFieldManager* TrainingExercise::Frame() const {
    return gameObject().GetComponent<TrainingFieldManager>();
}

engine::GameObject* TrainingExercise::FindPropsGroup() {
    exerciseParent = nullptr;
    engine::GameObject* holder = gameObject().world().Find(names::trainingField::scenesHolder);
    // There is no early exit, so a later active child replaces an earlier one. Children waiting to
    // be destroyed are skipped even if they are still active.
    if (holder)
        for (engine::Transform* child : holder->transform().Children())
            if (child->gameObject().activeSelf() && !child->gameObject().IsPendingDestroy())
                exerciseParent = &child->gameObject();
    if (!exerciseParent) engine::Log::Error(TypeName(), ": no props group is active under \"ScenesHolder\"");
    return exerciseParent.get();
}

engine::GameObject* TrainingExercise::PropsActor(std::string_view name) const {
    engine::GameObject* group = exerciseParent.get();
    engine::Transform* found = group ? group->transform().FindDeep(name) : nullptr;
    // Also reached when no group is stored; the log then shows "(none)" as its name.
    if (!found)
        engine::Log::Error(TypeName(), ": the props group ", group ? group->name : std::string("(none)"),
                           " has no \"", name, "\"");
    return found ? &found->gameObject() : nullptr;
}

}  // namespace game
