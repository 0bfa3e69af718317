/*
 * Collects states, parameters and transitions in lists that animators address by index. Nothing is
 * removed or reordered, so an index from FindState or FindParameter keeps its meaning. An animator
 * copies the parameter defaults and the transitions when it takes the controller, so both should
 * be complete by then.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    // A duplicate is logged but still added; lookups by name return the first one.
    if (FindState(stateName) >= 0)
        Log::Error("animator controller '", name, "': state '", stateName, "' twice");
    // Must be read before the clip is moved into the new state below.
    const bool loop = clip && clip->isLooping;
    stateList.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, loop});
    return stateList.back();
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
    const int i = FindState(stateName);
    if (i < 0) {
        Log::Error("animator controller '", name, "': no state '", stateName, "' to start in");
        return;
    }
    defaultIndex = i;
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    // The first declaration wins, with its type and default, even if the other was a trigger.
    if (FindParameter(parameter) >= 0) return;
    parameterList.push_back({std::move(parameter), AnimatorParameterType::boolean, defaultValue});
}

void AnimatorController::AddTrigger(std::string parameter) {
    if (FindParameter(parameter) >= 0) return;
    parameterList.push_back({std::move(parameter), AnimatorParameterType::trigger, false});
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitionList.push_back(std::move(t));
    // The reference survives later additions, since a deque does not move its elements when
    // growing at the end.
    return transitionList.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < stateList.size(); ++i)
        if (stateList[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameterList.size(); ++i)
        if (parameterList[i].name == parameter) return int(i);
    return -1;
}

}  // namespace engine
