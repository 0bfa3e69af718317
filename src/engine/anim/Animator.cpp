/*
 * Runs a state graph for one object and turns the result into a bone pose. SetController has
 * Resolve replace the graph's names by indices, then enters the default state. From then on
 * Evaluate advances the clip time, raises the clip events passed, and either moves a running fade
 * on or looks for a transition to start. SamplePose comes last and reads the states and times
 * without changing them. The parameter setters only write to values, so a change takes effect at
 * the next transition check.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const std::string kEmpty;

// Maps a state's unbounded time into its clip. fmod keeps the sign of the time, so a negative
// result from reverse playback is lifted by one length: -0.5 s in a looping 2 s clip reads 1.5 s.
// A state that does not loop holds its first or last moment instead.
float ClipTime(const AnimatorState& s, float time) {
    const float length = s.length();
    if (s.loop) {
        float t = std::fmod(time, length);
        return t < 0.f ? t + length : t;
    }
    return std::clamp(time, 0.f, length);
}
}  // namespace

// [SECTION] set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    graph = std::move(controller);
    // With a null or empty graph both stay -1, which Evaluate and the state queries take as
    // nothing to play.
    current = next = -1;
    Resolve();
    if (graph && !graph->states().empty())
        Enter(std::clamp(graph->defaultState(), 0, int(graph->states().size()) - 1), 0.f);
}

// The tables hold indices into one particular graph, so they are emptied and rebuilt together. A
// transition naming an unknown state or parameter is logged and left out, which lets Holds and
// Fire index states and values without checking.
void Animator::Resolve() {
    transitions.clear();
    values.clear();
    clipBindings.clear();
    boundSkeleton = nullptr;
    if (!graph) return;
    for (const AnimatorParameter& p : graph->parameters()) values.push_back(p.defaultValue);
    const std::string& who = graph->name;
    for (const AnimatorTransition& t : graph->transitions()) {
        Resolved r{-1,         graph->FindState(t.to), {}, t.hasExitTime, t.exitTime,
                   t.duration, t.canTransitionToSelf};
        if (!t.from.empty()) r.from = graph->FindState(t.from);
        if ((!t.from.empty() && r.from < 0) || r.to < 0) {
            Log::Error("animator controller '", who, "': transition '", t.from, "' -> '", t.to,
                       "' names no state");
            continue;
        }
        bool isValid = true;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = graph->FindParameter(c.parameter);
            if (p < 0) {
                Log::Error("animator controller '", who, "': transition to '", t.to,
                           "' uses unknown parameter '", c.parameter, "'");
                isValid = false;
            }
            r.conditions.push_back({p, c.mode});
        }
        // Such a transition would hold at every check and fire as soon as its source state was
        // entered.
        if (isValid && r.conditions.empty() && !r.hasExitTime) {
            Log::Error("animator controller '", who, "': transition to '", t.to,
                       "' has no condition nor exit time");
            isValid = false;
        }
        if (isValid) transitions.push_back(std::move(r));
    }
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int i = graph ? graph->FindParameter(name) : -1;
    if (i >= 0 && graph->parameters()[size_t(i)].type == type) return i;
    // Remembers the name, so a call repeated every frame logs once. A parameter of the other type
    // counts as missing too.
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        Log::Error("animator on '", HasOwner() ? gameObject().name : std::string("?"), "': no ",
                   type == AnimatorParameterType::trigger ? "trigger" : "bool", " parameter '", name, "'");
    }
    return -1;
}

// [SECTION] parameters

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::boolean); i >= 0) values[size_t(i)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::boolean);
    return i >= 0 && values[size_t(i)];
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::trigger); i >= 0) values[size_t(i)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::trigger); i >= 0) values[size_t(i)] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::trigger);
    return i >= 0 && values[size_t(i)];
}

// [SECTION] states

void Animator::Enter(int state, float normalized) {
    // Also ends any running fade. The time is set directly, so events before the start point are
    // not raised: 0.5 in a 2 s clip starts at 1 s.
    current = state;
    currentTime = normalized * graph->states()[size_t(state)].length();
    next = -1;
    fadeElapsed = fadeDuration = 0.f;
}

void Animator::StartFade(int state, float seconds) {
    if (current < 0 || seconds <= 0.f) {
        Enter(state, 0.f);
        return;
    }
    // A fade started during another one replaces its target; current stays the source and the
    // weight starts again from 0.
    next = state;
    nextTime = 0.f;
    fadeElapsed = 0.f;
    fadeDuration = seconds;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int i = graph && layer == 0 ? graph->FindState(state) : -1;
    if (i < 0) {
        Log::Error("animator on '", HasOwner() ? gameObject().name : std::string("?"), "': no state '", state,
                   "' on layer ", layer);
        return;
    }
    Enter(i, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    const int i = graph && layer == 0 ? graph->FindState(state) : -1;
    if (i < 0) {
        Log::Error("animator on '", HasOwner() ? gameObject().name : std::string("?"), "': no state '", state,
                   "' on layer ", layer);
        return;
    }
    StartFade(i, seconds);
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return layer == 0 && current >= 0 && graph->states()[size_t(current)].name == state;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    return layer == 0 && current >= 0 ? graph->states()[size_t(current)].name : kEmpty;
}

const std::string& Animator::GetNextStateName(int layer) const {
    return layer == 0 && next >= 0 ? graph->states()[size_t(next)].name : kEmpty;
}

float Animator::Normalized(int state, float time) const {
    // The result is not wrapped: 5 s in a 2 s clip gives 2.5, and Holds needs the whole cycles to
    // find exit times. length() falls back to 1, so the divisor is never 0.
    return time / graph->states()[size_t(state)].length();
}

float Animator::normalizedTime(int layer) const {
    return layer == 0 && current >= 0 ? Normalized(current, currentTime) : 0.f;
}

float Animator::TransitionWeight() const {
    if (next < 0 || fadeDuration <= 0.f) return 0.f;
    return std::clamp(fadeElapsed / fadeDuration, 0.f, 1.f);
}

// [SECTION] evaluation

bool Animator::Holds(const Resolved& t, float prevN, float curN) const {
    if (t.from < 0 && t.to == current && !t.canTransitionToSelf) return false;
    for (const Condition& c : t.conditions) {
        const bool v = values[size_t(c.parameter)];
        // A trigger condition is tested like ifTrue; the trigger is cleared only in Fire, so a
        // transition held back by another condition or its exit time does not use it up.
        if (c.mode == ConditionMode::ifFalse ? v : !v) return false;
    }
    if (!t.hasExitTime) return true;
    if (!graph->states()[size_t(current)].loop) return curN >= t.exitTime;
    // A looping state passes its exit time once per cycle: fire only in the step that crosses it.
    if (curN < t.exitTime || curN <= prevN) return false;
    // Finds the latest exit point at or before curN and asks whether this step reached it. With
    // exit time 0.75, a step from 1.7 to 1.8 gives 0.75 + floor(1.05) = 1.75, which is past 1.7,
    // so it fires; the next step from 1.8 to 1.9 gives 1.75 again and does not.
    const float crossing = t.exitTime + std::floor(curN - t.exitTime);
    return crossing > prevN;
}

void Animator::Fire(const Resolved& t) {
    for (const Condition& c : t.conditions)
        if (c.mode == ConditionMode::trigger) values[size_t(c.parameter)] = false;
    StartFade(t.to, t.duration);
}

// Starts at most one transition per call. The scan must stop after Fire, because a transition of
// zero duration changes current at once, and prevN and curN would then belong to a state already
// left.
void Animator::CheckTransitions(float prevN, float curN) {
    for (const Resolved& t : transitions)
        if (t.from < 0 && Holds(t, prevN, curN)) return Fire(t);
    for (const Resolved& t : transitions)
        if (t.from == current && Holds(t, prevN, curN)) return Fire(t);
}

void Animator::FireEvents(const AnimatorState& s, float from, float to) {
    // A step that stands still or runs backwards raises nothing. The range excludes from and
    // includes to, so an event exactly where two steps meet is raised by the first one only.
    if (!onEvent || !s.clip || s.clip->events.empty() || to <= from) return;
    const float length = s.length();
    if (!s.loop) {
        for (const AnimationEvent& e : s.clip->events)
            if (e.time > from && e.time <= to) onEvent(e.name);
        return;
    }
    // Each cycle the step touches is tested with the event shifted by whole lengths. From 0.9 to
    // 2.1 s in a 1 s clip, an event at 0.5 is tried at 0.5, 1.5 and 2.5 and raised once, at 1.5.
    // The cap limits one long step to five cycles.
    const int first = int(std::floor(from / length)),
              last = std::min(int(std::floor(to / length)), first + 4);
    for (int cycle = first; cycle <= last; ++cycle)
        for (const AnimationEvent& e : s.clip->events) {
            const float at = float(cycle) * length + e.time;
            if (at > from && at <= to) onEvent(e.name);
        }
}

void Animator::Evaluate(float dt) {
    if (!graph || current < 0) return;
    const float step = dt * speed;
    const int state = current;
    const AnimatorState& s = graph->states()[size_t(state)];
    const float before = currentTime;
    currentTime += step * s.speed;
    FireEvents(s, before, currentTime);
    if (current == state) {  // an event handler may have switched state already
        // Transitions are not checked while a fade runs, so a trigger set meanwhile stays set and
        // is seen once the fade is over.
        if (next >= 0) {
            nextTime += step * graph->states()[size_t(next)].speed;
            // The fade follows the animator's speed but not the state's, and abs lets it finish in
            // reverse playback too. At speed 2 and dt 0.05 a fade of 0.2 s takes two evaluations;
            // at speed 0 it stands still.
            fadeElapsed += std::abs(step);
            if (fadeElapsed >= fadeDuration) {
                current = next;
                currentTime = nextTime;
                next = -1;
            }
        } else {
            CheckTransitions(Normalized(state, before), Normalized(state, currentTime));
        }
    }
    // States, parameters and events above are game state; the pose only feeds the picture.
    if (Presentation::IsObserved()) SamplePose();
}

void Animator::SamplePose() {
    const Skeleton* sk = pose.skeleton();
    if (!sk || current < 0) return;
    const auto& states = graph->states();
    // Bindings match clips to the bones of one skeleton, so they are made again when the skeleton
    // changes. There is one entry per state, empty without a clip, to keep the state index usable
    // here.
    if (boundSkeleton != sk) {
        clipBindings.clear();
        for (const AnimatorState& st : states)
            clipBindings.push_back(st.clip ? st.clip->Bind(*sk) : std::vector<int>{});
        boundSkeleton = sk;
    }
    const size_t bones = size_t(sk->BoneCount());
    pose.local.resize(bones);
    // Starts from the bind pose, so a state without a clip shows that and nothing is left over
    // from the last frame.
    for (size_t i = 0; i < bones; ++i) pose.local[i] = sk->bone(int(i)).bindPose;
    const AnimatorState& cs = states[size_t(current)];
    if (cs.clip) cs.clip->Sample(*sk, clipBindings[size_t(current)], ClipTime(cs, currentTime), pose.local);
    if (next >= 0) {
        const AnimatorState& ns = states[size_t(next)];
        fadePose.resize(bones);
        for (size_t i = 0; i < bones; ++i) fadePose[i] = sk->bone(int(i)).bindPose;
        if (ns.clip) ns.clip->Sample(*sk, clipBindings[size_t(next)], ClipTime(ns, nextTime), fadePose);
        const float w = TransitionWeight();
        // Blends in place, with pose.local as the source; the current state must therefore be
        // sampled before this.
        for (size_t i = 0; i < bones; ++i) pose.local[i] = Blend(pose.local[i], fadePose[i], w);
    }
    PublishPose();
}

}  // namespace engine
