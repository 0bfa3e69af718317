#pragma once
// A state graph shared by every animator that uses it: named states playing clips, bool and trigger
// parameters, and transitions with conditions, exit times and cross-fade durations.
//
// A transition fires when all its conditions hold and, with an exit time, once the source state's
// normalized time reaches it (for a looping state: each time a cycle passes it). Transitions from any
// state are checked first, then the current state's, each in the order they were added.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { boolean, trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::boolean;
    bool defaultValue = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state of length 1 s
    float speed = 1.f;
    bool loop = false;  // taken from the clip when added
    [[nodiscard]] float length() const { return clip && clip->length > 0.f ? clip->length : 1.f; }
};

enum class ConditionMode : uint8_t { ifTrue, ifFalse, trigger };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::ifTrue;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;              // normalized time of the source state
    float duration = 0.1f;             // cross-fade, seconds of animator time; 0 switches at once
    bool canTransitionToSelf = false;  // only for transitions from any state

    AnimatorTransition& When(std::string parameter, bool value) {
        conditions.push_back({std::move(parameter), value ? ConditionMode::ifTrue : ConditionMode::ifFalse});
        return *this;
    }
    /// The trigger is consumed when this transition fires.
    AnimatorTransition& OnTrigger(std::string parameter) {
        conditions.push_back({std::move(parameter), ConditionMode::trigger});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized = 1.f) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds > 0.f ? seconds : 0.f;
        return *this;
    }
};

class AnimatorController {
public:
    std::string name;

    /// The first state added is the default. The reference stays valid (states live in a deque).
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1.f);
    /// An unknown name logs an error and keeps the current default.
    void SetDefaultState(std::string_view stateName);
    [[nodiscard]] int defaultState() const { return defaultIndex; }

    void AddBool(std::string parameter, bool defaultValue = false);
    void AddTrigger(std::string parameter);

    /// Names are resolved when an animator takes the controller; unknown ones are logged there.
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    [[nodiscard]] int FindState(std::string_view stateName) const;
    [[nodiscard]] int FindParameter(std::string_view parameter) const;
    [[nodiscard]] const std::deque<AnimatorState>& states() const { return stateList; }
    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameterList; }
    [[nodiscard]] const std::deque<AnimatorTransition>& transitions() const { return transitionList; }

private:
    std::deque<AnimatorState> stateList;
    std::vector<AnimatorParameter> parameterList;
    std::deque<AnimatorTransition> transitionList;
    int defaultIndex = 0;
};

}  // namespace engine
