#pragma once
// The footballer's clips, computed from the time (no keyframes to author): idle, run (its cycle
// matched to the ground speed), kick (wind-up held while the shot charges, then the strike), slide
// tackle, knocked down and getting up, and the celebration for the one-clip player. And the
// animator graph the footballers drive: bool "running", triggers "slide" and "flinch", state "Kick".
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace game {

namespace footballerstates {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kKick = "Kick";
inline constexpr const char* kSlide = "Slide";
inline constexpr const char* kFlinch = "Flinch";
inline constexpr const char* kRunning = "running";
inline constexpr const char* kSlideTrigger = "slide";
inline constexpr const char* kFlinchTrigger = "flinch";
inline constexpr const char* kEmote = "emote";  // the celebration clip's name
}  // namespace footballerstates

struct FootballerClips {
    std::shared_ptr<const engine::AnimationClip> idle, run, kick, slide, flinch, celebrate;
    [[nodiscard]] std::vector<std::shared_ptr<const engine::AnimationClip>> All() const {
        return {idle, run, kick, slide, flinch, celebrate};
    }
};

/// Length of one run cycle (two strides) for a figure of this height running at this speed.
[[nodiscard]] float RunCycleSeconds(float runSpeed, float height);
/// The clips for a figure of this height running at runSpeed (cached per pair).
[[nodiscard]] const FootballerClips& FootballerClipSet(float runSpeed = 5.f, float height = 1.8f);
/// The shared animator graph (cached per pair). "Kick", "Slide" and "Flinch" play once and leave by
/// themselves for "Run" (while "running") or "Idle".
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> FootballerAnimatorController(
    float runSpeed = 5.f, float height = 1.8f);

}  // namespace game
