/*
 * Gives a component access to its owner's transform, tag and active state, and passes enable
 * changes and routines on to the owner's world. Most calls tolerate a missing owner; transform()
 * requires one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }

bool Component::CompareTag(std::string_view tag) const { return owner && owner->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled && owner && owner->activeInHierarchy() && !pendingDestroy;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored, so GameObject::RefreshActive sees it when the object becomes
    // active later.
    if (!owner || owner->IsTemplate() || !owner->activeInHierarchy() || pendingDestroy) return;
    World& w = owner->world();
    if (value) {
        if (!awoken) return;  // Awake (and OnEnable) wait for the open batch
        w.CallEnable(*this);
    } else if (enableCalled) {
        // A component whose enableCalled is not set gets no disable call.
        w.CallDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || owner->IsTemplate()) return {};
    return owner->world().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (owner) owner->world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (owner) owner->world().StopRoutines(*this);
}

}  // namespace engine
