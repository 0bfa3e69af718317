#pragma once
// Building tweens: Tween::MoveLocal(t, to, 0.5f).SetEase(Ease::outBack).SetDelay(0.2f).OnComplete(fn).
// Builders work in the current world's TweenSystem. Unless told otherwise a tween runs once, on game
// time, with the default curve (kDefaultEase), and takes its start value when its delay is over.
#include <cstdint>
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// A checked reference to one tween: once the tween has ended, setters do nothing and IsActive is false.
/// Keep it no longer than the world that made it (a component field is fine).
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system(system), slot(slot), generation(generation) {}

    TweenHandle& SetEase(Ease ease);
    /// Follows an authored curve over its key span (usually 0..1) instead of an easing function.
    TweenHandle& SetEase(const AnimationCurve& curve);
    /// Seconds before the tween starts, on the tween's own clock.
    TweenHandle& SetDelay(float seconds);
    /// Real time: keeps running while the game is paused or slowed.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// count cycles in all (1 plays once), -1 forever; in ping-pong every leg is one cycle.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::restart);
    TweenHandle& SetPingPong(int count = -1) { return SetLoops(count, LoopType::pingPong); }
    /// Start values instead of the target's values when the delay ends.
    TweenHandle& SetFrom(float from);
    TweenHandle& SetFrom(const Vec3& from);
    TweenHandle& SetFrom(const Vec4& from);
    /// A cancelled tween then jumps to its end value and calls OnComplete.
    TweenHandle& SetCompleteOnCancel(bool complete = true);
    /// When the delay is over, after the start value was taken.
    TweenHandle& OnStart(std::function<void()> fn);
    /// Every step after the value was applied, with the eased fraction (may overshoot 0..1).
    TweenHandle& OnUpdate(std::function<void(float)> fn);
    /// Once, after the last cycle; never for a cancelled tween (unless complete-on-cancel) or a
    /// tween whose target was destroyed.
    TweenHandle& OnComplete(std::function<void()> fn);

    void Cancel();
    [[nodiscard]] bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    /// 0 for an empty handle.
    [[nodiscard]] uint64_t id() const { return system ? TweenSystem::MakeId(slot, generation) : 0; }

private:
    [[nodiscard]] TweenSystem::Data* data() const;
    TweenSystem* system = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

struct Tween {
    // Transforms.
    static TweenHandle Move(Transform& t, const Vec3& to, float duration);
    static TweenHandle MoveLocal(Transform& t, const Vec3& to, float duration);
    /// One world coordinate; the others stay free for other code to change meanwhile.
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle MoveLocalX(Transform& t, float to, float duration);
    static TweenHandle MoveLocalY(Transform& t, float to, float duration);
    static TweenHandle MoveLocalZ(Transform& t, float to, float duration);
    static TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    static TweenHandle Scale(Transform& t, float uniform, float duration) {
        return Scale(t, Vec3(uniform), duration);
    }
    /// To a world rotation along the shorter arc.
    static TweenHandle Rotate(Transform& t, const Quat& to, float duration);
    static TweenHandle Rotate(Transform& t, const Vec3& eulerDegrees, float duration);
    static TweenHandle RotateLocal(Transform& t, const Quat& to, float duration);
    static TweenHandle RotateLocal(Transform& t, const Vec3& eulerDegrees, float duration);
    /// Turns by degrees about a local axis, whole turns included (360 spins once).
    static TweenHandle RotateAround(Transform& t, const Vec3& axis, float degrees, float duration);

    // Any float or colour of a component (alpha, fill, tint); get and set run only while target lives.
    static TweenHandle Float(Component& target, std::function<float()> get, std::function<void(float)> set,
                             float to, float duration);
    static TweenHandle Color(Component& target, std::function<Vec4()> get,
                             std::function<void(const Vec4&)> set, const Vec4& to, float duration);

    /// A float from..to handed to onValue each step; with an owner it ends when the owner goes.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenHandle Value(Component& owner, float from, float to, float duration,
                             std::function<void(float)> onValue);
    /// Calls fn after seconds (game time unless SetUnscaled); with an owner, not if the owner is gone.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn);
    static TweenHandle DelayedCall(Component& owner, float seconds, std::function<void()> fn);

    static void Cancel(uint64_t id);
    static void CancelAll(const GameObject& target);
    static void CancelAll(const Component& target);
    [[nodiscard]] static bool IsTweening(const GameObject& target);
};

}  // namespace engine
