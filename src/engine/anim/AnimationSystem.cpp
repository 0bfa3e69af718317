/*
 * Steps the listed components once per pass and carries their poses to the bone transforms.
 * OnEnable puts a component on the list, while OnDisable and Remove only clear wantsEvaluation;
 * the sweep at the end of OnUpdate takes it off. An evaluation hands over its result through
 * PublishPose, which binds the transforms if needed, writes them and then rebuilds the matrices.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatedComponent::SetSkeleton(std::shared_ptr<const Skeleton> skeleton) {
    pose.Reset(std::move(skeleton));
    if (HasOwner()) Rebind();
}

void AnimatedComponent::Rebind() {
    if (pose.skeleton() && HasOwner()) pose.BindTransforms(transform());
}

void AnimatedComponent::PublishPose() {
    if (!pose.skeleton()) return;
    // A skeleton set before the component had an owner could not be bound at that time, so it is
    // bound here.
    if (!pose.HasBoundTransforms()) Rebind();
    pose.WriteToTransforms();
    pose.UpdateMatrices();
}

void AnimatedComponent::OnEnable() {
    wantsEvaluation = true;
    // A component enabled again before the sweep is still listed; a second Add would evaluate it
    // twice a frame.
    if (!inSystemList) AnimationSystem::Of(gameObject().world()).Add(*this);
}

void AnimatedComponent::OnDisable() { wantsEvaluation = false; }

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* s = world.GetSubsystem<AnimationSystem>()) return *s;
    return world.AddSubsystem<AnimationSystem>();
}

void AnimationSystem::Add(AnimatedComponent& c) {
    c.inSystemList = true;
    c.wantsEvaluation = true;
    members.emplace_back(&c);
}

void AnimationSystem::Remove(AnimatedComponent& c) { c.wantsEvaluation = false; }

void AnimationSystem::OnUpdate() {
    if (isUpdating) return;
    const FrameStats::Timer timer(&FrameStats::animationMs);
    isUpdating = true;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Members joining during the pass (an event enabling another animator) wait for the next frame.
    const size_t n = members.size();
    // Uses an index, not iterators, because a component joining inside Evaluate can reallocate the
    // vector.
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = members[i].get();
        if (!c || !c->wantsEvaluation || !c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        c->Evaluate(c->updateUnscaled ? unscaled : scaled);
    }
    // Drop the destroyed and the switched off; a switched-off member joins again on OnEnable.
    auto gone = [](const Ref<AnimatedComponent>& r) {
        AnimatedComponent* c = r.get();
        if (c && !c->wantsEvaluation) c->inSystemList = false;
        return !c || !c->inSystemList;
    };
    members.erase(std::remove_if(members.begin(), members.end(), gone), members.end());
    isUpdating = false;
}

}  // namespace engine
