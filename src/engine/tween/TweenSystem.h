#pragma once
// Runs every tween once a frame, after the routines and before LateUpdate, on game time (stops at
// time scale 0, slows in slow motion) or, when unscaled, on real time.
//
// A tween bound to a target (a Transform or another component) ends quietly, without callbacks, once
// its target is destroyed. A tween starts counting on the frame after the one that created it, so a
// 0.25 s tween started at t ends at t + 0.25; a zero-length tween applies in the frame that made it.
// Slots are reused: a steady stream of tweens allocates only for the callbacks it is given.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

namespace engine {

class Component;
class GameObject;
class TweenHandle;

enum class LoopType : uint8_t {
    restart,   // every cycle runs from the start value to the end value
    pingPong,  // cycles alternate forth and back
};

/// What a tween drives; the values travel as Vec4 (quaternions as x, y, z, w).
enum class TweenKind : uint8_t {
    position,
    localPosition,
    positionAxis,
    localPositionAxis,  // one coordinate, the axis in `axis`
    localScale,
    rotation,
    localRotation,  // towards a rotation, along the shorter arc
    rotateAround,   // by a number of degrees about a local axis
    floatProperty,
    colorProperty,  // getter and setter bound to a component
    value,          // a float handed to a callback
    delayedCall,
};

class TweenSystem final : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// The world's tween system, added to it the first time it is asked for. Add it at start-up
    /// rather than from inside another subsystem's hook.
    [[nodiscard]] static TweenSystem& Of(World& world);

    [[nodiscard]] int Priority() const override { return 0; }
    void OnUpdate() override;
    /// Advances every tween by these times (OnUpdate passes the frame's); tweens created during the
    /// current frame (Time::frameCount) take no time yet.
    void Advance(float scaledDelta, float unscaledDelta);

    /// Cancels one tween; with its complete-on-cancel flag it jumps to its end and completes.
    void Cancel(uint64_t id);
    /// Cancels every tween whose target or owner belongs to that object.
    void CancelAll(const GameObject& target);
    /// Same as CancelAll(component's object).
    void CancelAll(const Component& target);
    /// Cancels everything, quietly (scene unload).
    void Clear();

    [[nodiscard]] bool IsActive(uint64_t id) const;
    [[nodiscard]] bool IsTweening(const GameObject& target) const;
    [[nodiscard]] int ActiveCount() const { return activeCount; }

    /// Quietly ends the tweens bound to no object: their callbacks belong to the scene going away.
    void OnBeforeSceneUnload() override;

    // [SECTION] used by the builders and handles
    struct Data {
        uint32_t generation = 1;
        bool isAlive = false;
        bool isStarted = false;  // delay over, start value taken, OnStart called
        bool hasTarget = false;  // a null target then means "destroyed"
        bool hasFrom = false;    // the start value was given, not read at start
        bool isUnscaled = false;
        bool completeOnCancel = false;
        bool isReversed = false;  // the current ping-pong leg runs back
        TweenKind kind = TweenKind::value;
        LoopType loopType = LoopType::restart;
        Ease ease = kDefaultEase;
        int axis = 0;
        int loopsLeft = 1;  // cycles still to play, this one included; -1 forever
        uint64_t bornFrame = 0;
        float delay = 0.f;
        float duration = 0.f;
        float elapsed = 0.f;  // within the current cycle
        Vec4 from{0.f};
        Vec4 to{0.f};
        Vec3 around{0.f, 1.f, 0.f};
        Ref<Component> target;
        std::shared_ptr<const AnimationCurve> curve;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Vec4()> getColor;
        std::function<void(const Vec4&)> setColor;
        std::function<void()> onStart;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };
    /// A fresh tween in a free slot; its handle is valid until it ends.
    TweenHandle Create(TweenKind kind, Component* target, float duration);
    [[nodiscard]] Data* Find(uint32_t slot, uint32_t generation);
    [[nodiscard]] static uint64_t MakeId(uint32_t slot, uint32_t generation) {
        return (uint64_t(generation) << 32) | slot;
    }

private:
    void Step(uint32_t slot, float dt);
    [[nodiscard]] bool IsTargetGone(const Data& d) const { return d.hasTarget && !d.target; }
    void ReadCurrent(Data& d, Vec4& out) const;
    void Apply(Data& d, float eased);
    [[nodiscard]] float Eased(const Data& d, float t) const;
    void Begin(Data& d);
    void Finish(uint32_t slot, bool callComplete);
    void Release(uint32_t slot);
    void Recycle(uint32_t slot);

    std::deque<Data> tweens;  // a deque: callbacks may add tweens while one is being stepped
    std::vector<uint32_t> freeSlots;
    int activeCount = 0;
    uint32_t steppingSlot = UINT32_MAX;
    bool recycleStepping = false;  // the slot being stepped ended inside one of its callbacks
};

}  // namespace engine
