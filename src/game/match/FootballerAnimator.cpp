/*
 * Imitates the footballers' animator with a current state, a clock and a few maps. Play and
 * SetTrigger change the state at once and count the calls; Update then ends timed states and lets
 * "running" choose between the looping ones.
 */
#include "game/match/FootballerAnimator.h"

#include "engine/core/Time.h"

namespace game {

void HeadlessFootballerAnimator::SetBool(std::string_view name, bool value) {
    // The maps compare with std::less<>, so lookup takes the string_view directly and a string is
    // built only on first insertion.
    auto it = bools.find(name);
    if (it == bools.end())
        bools.emplace(std::string(name), value);
    else
        it->second = value;
}

bool HeadlessFootballerAnimator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void HeadlessFootballerAnimator::SetTrigger(std::string_view name) {
    auto it = triggers.find(name);
    if (it == triggers.end())
        triggers.emplace(std::string(name), 1);
    else
        ++it->second;
    // These triggers go through Play, so they raise the play count as well as the trigger count.
    if (name == "slide") Play("Slide");
    if (name == "flinch") Play("Flinch");
}

void HeadlessFootballerAnimator::Play(std::string_view state) {
    current = state;
    stateTime = 0.f;
    auto it = plays.find(state);
    if (it == plays.end())
        plays.emplace(std::string(state), 1);
    else
        ++it->second;
}

int HeadlessFootballerAnimator::TriggerCount(std::string_view name) const {
    auto it = triggers.find(name);
    return it == triggers.end() ? 0 : it->second;
}

int HeadlessFootballerAnimator::PlayCount(std::string_view state) const {
    auto it = plays.find(state);
    return it == plays.end() ? 0 : it->second;
}

float HeadlessFootballerAnimator::LengthOf(std::string_view state) const {
    if (state == "Kick") return kickLength;
    if (state == "Slide") return slideLength;
    if (state == "Flinch") return flinchLength;
    return 0.f;  // looping states
}

void HeadlessFootballerAnimator::Update() {
    // Speed scales the clock: a 0.7 second kick at speed 0.5 lasts 1.4 seconds.
    stateTime += engine::Time::deltaTime() * speed;
    const float length = LengthOf(current);
    const bool running = GetBool("running");
    if (length > 0.f) {
        if (stateTime >= length) {
            // Assigned directly rather than through Play, so automatic returns do not affect
            // PlayCount.
            current = running ? "Run" : "Idle";
            stateTime = 0.f;
        }
        return;
    }
    // A state of length 0 lasts only until the next update, whatever Play asked for.
    current = running ? "Run" : "Idle";
}

}  // namespace game
