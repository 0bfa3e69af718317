#pragma once
// What the footballers ask of their animator (on a child of the footballer): bool and trigger
// parameters, playing a state and asking the current state of layer 0, and a playback speed.
// The engine's Animator is bound to this by an adapter; HeadlessFootballerAnimator stands in for it
// in headless runs and tests, with the states the footballers' figures have.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class FootballerAnimator : public engine::Component {
public:
    virtual void SetBool(std::string_view name, bool value) = 0;
    [[nodiscard]] virtual bool GetBool(std::string_view name) const = 0;
    virtual void SetTrigger(std::string_view name) = 0;
    /// Jumps to the state on layer 0 at its start.
    virtual void Play(std::string_view state) = 0;
    [[nodiscard]] virtual bool IsInState(std::string_view state) const = 0;
    /// Playback speed, 1 = normal.
    virtual void SetSpeed(float speed) = 0;
    [[nodiscard]] virtual float GetSpeed() const = 0;
};

/// States "Idle" and "Run" (from the bool "running"); "Kick", "Slide" and "Flinch" play once for their
/// clip length, scaled by the speed, and then leave by themselves. Triggers are counted for tests.
class HeadlessFootballerAnimator final : public FootballerAnimator {
    MM_COMPONENT(HeadlessFootballerAnimator)
public:
    float kickLength = 0.7f;  // seconds at speed 1; longer than a full charge at half speed
    float slideLength = 0.75f;
    float flinchLength = 1.f;

    void SetBool(std::string_view name, bool value) override;
    [[nodiscard]] bool GetBool(std::string_view name) const override;
    void SetTrigger(std::string_view name) override;
    void Play(std::string_view state) override;
    [[nodiscard]] bool IsInState(std::string_view state) const override { return state == current; }
    void SetSpeed(float s) override { speed = s; }
    [[nodiscard]] float GetSpeed() const override { return speed; }

    [[nodiscard]] const std::string& CurrentState() const { return current; }
    [[nodiscard]] int TriggerCount(std::string_view name) const;
    [[nodiscard]] int PlayCount(std::string_view state) const;

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    [[nodiscard]] float LengthOf(std::string_view state) const;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> triggers, plays;
    std::string current = "Idle";
    float stateTime = 0.f;
    float speed = 1.f;
};

/// The one-clip player switched on for a celebration.
class FootballerClipPlayer : public engine::Component {
public:
    virtual void PlayClip(std::string_view clip) = 0;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class HeadlessClipPlayer final : public FootballerClipPlayer {
    MM_COMPONENT(HeadlessClipPlayer)
public:
    void PlayClip(std::string_view clip) override { lastClip = clip; }
    std::string lastClip;
};

}  // namespace game
