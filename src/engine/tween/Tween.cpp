/*
 * Turns builder calls into tween records owned by the current world's TweenSystem and gives back
 * handles that name a record by slot and generation. A builder creates the record through Make,
 * then fills in what its kind needs; chained setters adjust it afterwards. Each setter looks the
 * record up again and skips the change when it is gone, so a stale handle does no harm. Values are
 * only stored here; advancing and applying them is left to the system.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TweenSystem& Sys() { return TweenSystem::Of(World::Current()); }

// Packs a quaternion into the Vec4 that all kinds share for end values; whatever unpacks it must
// use the same x, y, z, w order.
Vec4 RotationAsVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

TweenHandle Make(TweenKind kind, Component* target, float duration, const Vec4& to, int axis = 0) {
    TweenSystem& s = Sys();
    TweenHandle h = s.Create(kind, target, duration);
    // The id holds the slot in its low 32 bits and the generation in the high 32: 0x200000005 is
    // slot 5, generation 2. The record pointer is used at once and not kept; callers needing more
    // fields find it again through DataOf.
    if (auto* d = s.Find(uint32_t(h.id() & 0xffffffffu), uint32_t(h.id() >> 32))) {
        d->to = to;
        d->axis = axis;
    }
    return h;
}

TweenSystem::Data* DataOf(const TweenHandle& h) {
    // Searches the current world, not the handle's own system, so it suits only handles just
    // returned by Make.
    return Sys().Find(uint32_t(h.id() & 0xffffffffu), uint32_t(h.id() >> 32));
}

}  // namespace

// [SECTION] handle

TweenSystem::Data* TweenHandle::data() const { return system ? system->Find(slot, generation) : nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* d = data()) {
        d->ease = ease;
        // Drops a curve set earlier, so the last SetEase call decides.
        d->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    // The tween gets its own copy, so the caller may change or destroy the curve afterwards.
    if (auto* d = data()) d->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* d = data())
        if (!d->isStarted) d->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* d = data()) d->isUnscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto* d = data()) {
        // Every negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
        // This overwrites the remaining count, so a call midway sets it afresh.
        d->loopsLeft = count < 0 ? -1 : (count == 0 ? 1 : count);
        d->loopType = type;
    }
    return *this;
}

// All overloads store a Vec4 laid out like the end value: a single number in x, a vector in x, y,
// z. Nothing is converted, so for rotations pass the four quaternion components, not Euler angles.
TweenHandle& TweenHandle::SetFrom(float from) { return SetFrom(Vec4(from, 0.f, 0.f, 0.f)); }
TweenHandle& TweenHandle::SetFrom(const Vec3& from) { return SetFrom(Vec4(from, 0.f)); }
TweenHandle& TweenHandle::SetFrom(const Vec4& from) {
    if (auto* d = data()) {
        d->from = from;
        d->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetCompleteOnCancel(bool complete) {
    if (auto* d = data()) d->completeOnCancel = complete;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (auto* d = data()) d->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
    if (auto* d = data()) d->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // One callback per tween: a second call replaces the first. The same holds for OnStart and
    // OnUpdate.
    if (auto* d = data()) d->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Cancel() {
    if (system) system->Cancel(id());
}

bool TweenHandle::IsActive() const { return data() != nullptr; }

// [SECTION] builders

TweenHandle Tween::Move(Transform& t, const Vec3& to, float duration) {
    return Make(TweenKind::position, &t, duration, Vec4(to, 0.f));
}
TweenHandle Tween::MoveLocal(Transform& t, const Vec3& to, float duration) {
    return Make(TweenKind::localPosition, &t, duration, Vec4(to, 0.f));
}
TweenHandle Tween::MoveX(Transform& t, float to, float duration) {
    // Axis tweens keep the target coordinate in x whatever the axis, and the last argument picks
    // the coordinate: MoveZ(t, 3, 1) stores (3, 0, 0, 0) with axis 2.
    return Make(TweenKind::positionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 0);
}
TweenHandle Tween::MoveY(Transform& t, float to, float duration) {
    return Make(TweenKind::positionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 1);
}
TweenHandle Tween::MoveZ(Transform& t, float to, float duration) {
    return Make(TweenKind::positionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 2);
}
TweenHandle Tween::MoveLocalX(Transform& t, float to, float duration) {
    return Make(TweenKind::localPositionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 0);
}
TweenHandle Tween::MoveLocalY(Transform& t, float to, float duration) {
    return Make(TweenKind::localPositionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 1);
}
TweenHandle Tween::MoveLocalZ(Transform& t, float to, float duration) {
    return Make(TweenKind::localPositionAxis, &t, duration, Vec4(to, 0.f, 0.f, 0.f), 2);
}
TweenHandle Tween::Scale(Transform& t, const Vec3& to, float duration) {
    return Make(TweenKind::localScale, &t, duration, Vec4(to, 0.f));
}
TweenHandle Tween::Rotate(Transform& t, const Quat& to, float duration) {
    return Make(TweenKind::rotation, &t, duration, RotationAsVec4(to));
}
TweenHandle Tween::Rotate(Transform& t, const Vec3& eulerDegrees, float duration) {
    // Converting to a quaternion loses whole turns: 360 degrees is the same rotation as 0. Use
    // RotateAround to spin.
    return Rotate(t, math::Euler(eulerDegrees), duration);
}
TweenHandle Tween::RotateLocal(Transform& t, const Quat& to, float duration) {
    return Make(TweenKind::localRotation, &t, duration, RotationAsVec4(to));
}
TweenHandle Tween::RotateLocal(Transform& t, const Vec3& eulerDegrees, float duration) {
    return RotateLocal(t, math::Euler(eulerDegrees), duration);
}
TweenHandle Tween::RotateAround(Transform& t, const Vec3& axis, float degrees, float duration) {
    // Stores the angle rather than an end rotation, which is how turns of 360 degrees and more
    // survive.
    TweenHandle h = Make(TweenKind::rotateAround, &t, duration, Vec4(degrees, 0.f, 0.f, 0.f));
    if (auto* d = DataOf(h))
        d->around = math::Normalized(axis) == Vec3(0.f) ? math::kUp : math::Normalized(axis);
    return h;
}

TweenHandle Tween::Float(Component& target, std::function<float()> get, std::function<void(float)> set,
                         float to, float duration) {
    TweenHandle h = Make(TweenKind::floatProperty, &target, duration, Vec4(to, 0.f, 0.f, 0.f));
    // The accessors are added after Make, whose arguments cover only what all kinds share. They
    // are moved in, so whatever they capture lives in the record.
    if (auto* d = DataOf(h)) {
        d->getFloat = std::move(get);
        d->setFloat = std::move(set);
    }
    return h;
}

TweenHandle Tween::Color(Component& target, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                         const Vec4& to, float duration) {
    TweenHandle h = Make(TweenKind::colorProperty, &target, duration, to);
    if (auto* d = DataOf(h)) {
        d->getColor = std::move(get);
        d->setColor = std::move(set);
    }
    return h;
}

static TweenHandle MakeValue(Component* owner, float from, float to, float duration,
                             std::function<void(float)> fn) {
    TweenHandle h = Make(TweenKind::value, owner, duration, Vec4(to, 0.f, 0.f, 0.f));
    if (auto* d = DataOf(h)) {
        d->from = Vec4(from, 0.f, 0.f, 0.f);
        // There is no getter to read a start value from, so from must count as given.
        d->hasFrom = true;
        d->setFloat = std::move(fn);
    }
    return h;
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // No owner ends this tween, so anything onValue captures must outlive it, or the caller must
    // cancel it.
    return MakeValue(nullptr, from, to, duration, std::move(onValue));
}
TweenHandle Tween::Value(Component& owner, float from, float to, float duration,
                         std::function<void(float)> onValue) {
    return MakeValue(&owner, from, to, duration, std::move(onValue));
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn) {
    // The wait is the tween's duration, so SetDelay adds to it. fn takes the OnComplete place:
    // chaining another OnComplete replaces fn instead of adding to it.
    return Make(TweenKind::delayedCall, nullptr, seconds, Vec4(0.f)).OnComplete(std::move(fn));
}
TweenHandle Tween::DelayedCall(Component& owner, float seconds, std::function<void()> fn) {
    return Make(TweenKind::delayedCall, &owner, seconds, Vec4(0.f)).OnComplete(std::move(fn));
}

// An id carries no world, so it is looked up in the world that is current at the call;
// TweenHandle::Cancel uses the system that made the tween.
void Tween::Cancel(uint64_t id) { Sys().Cancel(id); }
void Tween::CancelAll(const GameObject& target) { Sys().CancelAll(target); }
void Tween::CancelAll(const Component& target) { Sys().CancelAll(target); }
bool Tween::IsTweening(const GameObject& target) { return Sys().IsTweening(target); }

}  // namespace engine
