#pragma once
// The footballers' animator and clip player bound to the engine's animator and one-clip player (the
// stick's adapter is WidgetJoystick). The scene builder adds these next to the engine components they wrap.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/JoystickInput.h"

namespace game {

class EngineFootballerAnimator final : public FootballerAnimator {
    MM_COMPONENT(EngineFootballerAnimator)
public:
    engine::Ref<engine::Animator> animator;

    void SetBool(std::string_view name, bool value) override {
        if (animator) animator->SetBool(name, value);
    }
    [[nodiscard]] bool GetBool(std::string_view name) const override {
        return animator && animator->GetBool(name);
    }
    void SetTrigger(std::string_view name) override {
        if (animator) animator->SetTrigger(name);
    }
    void Play(std::string_view state) override {
        if (animator) animator->Play(state);
    }
    [[nodiscard]] bool IsInState(std::string_view state) const override {
        return animator && animator->IsInState(state);
    }
    void SetSpeed(float s) override {
        if (animator) animator->speed = s;
    }
    [[nodiscard]] float GetSpeed() const override { return animator ? animator->speed : 1.f; }
};

class EngineClipPlayer final : public FootballerClipPlayer {
    MM_COMPONENT(EngineClipPlayer)
public:
    engine::Ref<engine::Animation> player;
    void PlayClip(std::string_view clip) override;
};

/// The keyboard axes the footballers read without a stick come from the world's input.
void UseWorldInputAxes(engine::World& world);

}  // namespace game
