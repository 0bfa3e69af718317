#pragma once
// Evaluates every enabled animator and clip player once a frame, after Update, the routines and the
// tweens and before LateUpdate, so LateUpdate code (look-at, cameras) sees this frame's bones and
// the renderer draws them. Runs without any renderer.
#include <memory>
#include <vector>

#include "engine/anim/SkeletonInstance.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

/// Base of components the animation system evaluates; they join it while enabled.
class AnimatedComponent : public Component {
public:
    AnimatedComponent() = default;
    AnimatedComponent(const AnimatedComponent& o)
        : Component(o), updateUnscaled(o.updateUnscaled), pose(o.pose) {}

    /// Animate on real time, through pauses (menus); game time otherwise.
    bool updateUnscaled = false;

    /// Uses this skeleton and binds the bone transforms below this object (pose buffer only when none).
    void SetSkeleton(std::shared_ptr<const Skeleton> skeleton);
    [[nodiscard]] const Skeleton* skeleton() const { return pose.skeleton(); }
    [[nodiscard]] const std::shared_ptr<const Skeleton>& sharedSkeleton() const {
        return pose.sharedSkeleton();
    }
    /// Finds the bone transforms again (after bones were added or replaced).
    void Rebind();
    [[nodiscard]] const SkeletonInstance& skeletonPose() const { return pose; }
    /// Model-space bone matrices and skinning matrices (model × inverse bind), updated each evaluation.
    [[nodiscard]] const std::vector<glm::mat4>& boneMatrices() const { return pose.modelMatrices(); }
    [[nodiscard]] const std::vector<glm::mat4>& skinningMatrices() const { return pose.skinningMatrices(); }

    /// Advances by dt seconds and poses the bones (the system calls it; tests may too).
    virtual void Evaluate(float dt) = 0;

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

protected:
    /// Writes the local pose to the transforms and refreshes the matrices.
    void PublishPose();
    SkeletonInstance pose;

private:
    friend class AnimationSystem;
    bool inSystemList = false;  // not copied: a copy joins on its own OnEnable
    bool wantsEvaluation = false;
};

class AnimationSystem final : public Subsystem {
public:
    /// Runs after the tween system.
    [[nodiscard]] int Priority() const override { return 100; }
    /// The world's animation system, added on first use.
    [[nodiscard]] static AnimationSystem& Of(World& world);

    void OnUpdate() override;
    void Add(AnimatedComponent& c);
    void Remove(AnimatedComponent& c);
    [[nodiscard]] size_t Count() const { return members.size(); }

private:
    std::vector<Ref<AnimatedComponent>> members;
    bool isUpdating = false;
};

}  // namespace engine
