#pragma once
// Plays an AnimatorController on layer 0: one current state, at most one cross-fade to a next state,
// bool and trigger parameters. A trigger stays set until a transition that uses it fires (then it is
// consumed) or it is reset, so setting it twice before a frame fires one transition.
//
// During a cross-fade the current state is still the source; it becomes the destination when the
// fade ends. Play switches at once, so IsInState answers the new state right after the call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator final : public AnimatedComponent {
    MM_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    /// Multiplies every state's speed (0 freezes the animation, transitions still fire).
    float speed = 1.f;
    /// Called with an event's name when the current state's clip passes it.
    std::function<void(std::string_view)> onEvent;

    /// Takes the graph and enters its default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* controller() const { return graph.get(); }

    // Parameters; an unknown name logs one line per animator and name and is otherwise ignored.
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    /// Jumps to a state at a normalized time; layer must be 0. An unknown state logs and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
    /// Fades from the current state to another over seconds of animator time.
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    [[nodiscard]] bool IsInState(std::string_view state, int layer = 0) const;
    /// Empty without a controller.
    [[nodiscard]] const std::string& GetCurrentStateName(int layer = 0) const;
    [[nodiscard]] const std::string& GetNextStateName(int layer = 0) const;
    /// Time in the current state over its clip length: 0.5 half way, 2.0 after two loops.
    [[nodiscard]] float normalizedTime(int layer = 0) const;
    [[nodiscard]] bool IsInTransition(int layer = 0) const { return layer == 0 && next >= 0; }
    /// Weight of the next state in the cross-fade, 0 when none.
    [[nodiscard]] float TransitionWeight() const;

    void Evaluate(float dt) override;

private:
    struct Condition {
        int parameter;
        ConditionMode mode;
    };
    struct Resolved {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    void Resolve();
    void Enter(int state, float normalized);
    void StartFade(int state, float seconds);
    [[nodiscard]] bool Holds(const Resolved& t, float prevN, float curN) const;
    void Fire(const Resolved& t);
    void CheckTransitions(float prevN, float curN);
    void FireEvents(const AnimatorState& s, float from, float to);
    void SamplePose();
    [[nodiscard]] int Parameter(std::string_view name, AnimatorParameterType type) const;
    [[nodiscard]] float Normalized(int state, float time) const;

    std::shared_ptr<const AnimatorController> graph;
    std::vector<Resolved> transitions;
    std::vector<std::vector<int>> clipBindings;  // per state, for the skeleton in use
    const Skeleton* boundSkeleton = nullptr;
    std::vector<bool> values;  // parameter values, indexed like the controller's parameters
    mutable std::vector<std::string> warned;
    int current = -1;
    int next = -1;
    float currentTime = 0.f;  // seconds of clip time in the current state
    float nextTime = 0.f;
    float fadeElapsed = 0.f;
    float fadeDuration = 0.f;
    Pose fadePose;  // scratch for the next state while fading
};

}  // namespace engine
