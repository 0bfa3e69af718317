/*
 * Keeps tweens in reusable slots and advances the live ones on each update: elapsed time becomes
 * an eased fraction, the fraction a value between from and to, and the value goes to a Transform
 * or a setter. Create hands out a slot together with its generation, and ids carry both, so an id
 * kept past the end of its tween stops matching. Tweens end through Finish, Release and Recycle;
 * the slot being stepped is recycled only after Step returns, because one of its own callbacks may
 * still be running.
 */
#include "engine/tween/TweenSystem.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
// The constructor takes w first while the Vec4 stores it last, hence the reordering.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

// An exception is logged and dropped here, so one throwing callback does not keep the remaining
// tweens from being stepped.
template <class F>
void CallGuarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("exception in tween ", what, ": ", e.what());
    } catch (...) {
        Log::Error("exception in tween ", what);
    }
}

// Kinds listed here must be created with a Transform as target, because ReadCurrent and Apply
// static_cast it without a check.
bool IsTransformKind(TweenKind k) {
    switch (k) {
        case TweenKind::position:
        case TweenKind::localPosition:
        case TweenKind::positionAxis:
        case TweenKind::localPositionAxis:
        case TweenKind::localScale:
        case TweenKind::rotation:
        case TweenKind::localRotation:
        case TweenKind::rotateAround:
            return true;
        default:
            return false;
    }
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.GetSubsystem<TweenSystem>()) return *s;
    return world.AddSubsystem<TweenSystem>();
}

// The most recently freed slot is reused before the deque grows. Fields not set here already hold
// their defaults, since Recycle resets the slot. A negative or NaN duration fails the comparison
// and becomes 0.
TweenHandle TweenSystem::Create(TweenKind kind, Component* target, float duration) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = uint32_t(tweens.size());
        tweens.emplace_back();
    }
    Data& d = tweens[slot];
    d.isAlive = true;
    d.kind = kind;
    d.target = target;
    d.hasTarget = target != nullptr;
    d.duration = duration > 0.f ? duration : 0.f;
    d.bornFrame = Time::frameCount();
    ++activeCount;
    return TweenHandle(this, slot, d.generation);
}

// Both parts must match: once the slot has been released its generation is higher, so an old
// handle gets null instead of the slot's next tween.
TweenSystem::Data* TweenSystem::Find(uint32_t slot, uint32_t generation) {
    if (slot >= tweens.size()) return nullptr;
    Data& d = tweens[slot];
    return d.isAlive && d.generation == generation ? &d : nullptr;
}

bool TweenSystem::IsActive(uint64_t id) const {
    // The reverse of MakeId: slot 3 of generation 2 has the id 0x200000003.
    const uint32_t slot = uint32_t(id & 0xffffffffu), generation = uint32_t(id >> 32);
    return slot < tweens.size() && tweens[slot].isAlive && tweens[slot].generation == generation;
}

void TweenSystem::OnUpdate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    // Tweens added by callbacks during this pass wait for the next one.
    const uint32_t n = uint32_t(tweens.size());
    const uint64_t frame = Time::frameCount();
    for (uint32_t i = 0; i < n; ++i) {
        Data& d = tweens[i];
        if (!d.isAlive) continue;
        float dt = d.isUnscaled ? unscaledDelta : scaledDelta;
        // The tween is still stepped, with no time, so that one without a delay can start and
        // write its first value at once.
        if (d.bornFrame == frame) dt = 0.f;
        // While this is set, Release only raises recycleStepping for slot i. Recycling there would
        // overwrite the std::function that is being executed.
        steppingSlot = i;
        Step(i, dt);
        steppingSlot = UINT32_MAX;
        if (recycleStepping) {
            recycleStepping = false;
            Recycle(i);
        }
    }
}

// A non-empty curve takes precedence over the ease. The fraction is stretched over the curve's own
// time range: with a start of 2 and an end of 6, t = 0.25 samples time 3.
float TweenSystem::Eased(const Data& d, float t) const {
    if (d.curve && !d.curve->empty()) {
        const float start = d.curve->StartTime(), end = d.curve->EndTime();
        return d.curve->Evaluate(start + (end - start) * t);
    }
    return easing::Evaluate(d.ease, t);
}

// Leaves out untouched when the target is gone or the kind has no getter, so the caller's value
// stands.
void TweenSystem::ReadCurrent(Data& d, Vec4& out) const {
    if (IsTransformKind(d.kind)) {
        auto* t = static_cast<Transform*>(d.target.get());
        if (!t) return;
        switch (d.kind) {
            case TweenKind::position:
                out = Vec4(t->position(), 0.f);
                break;
            case TweenKind::localPosition:
                out = Vec4(t->localPosition(), 0.f);
                break;
            case TweenKind::positionAxis:
                // A single coordinate travels in x whatever the axis, and Apply reads it back from
                // there.
                out = Vec4(t->position()[d.axis], 0.f, 0.f, 0.f);
                break;
            case TweenKind::localPositionAxis:
                out = Vec4(t->localPosition()[d.axis], 0.f, 0.f, 0.f);
                break;
            case TweenKind::localScale:
                out = Vec4(t->localScale(), 0.f);
                break;
            case TweenKind::rotation:
                out = FromQuat(t->rotation());
                break;
            case TweenKind::localRotation:
            case TweenKind::rotateAround:
                out = FromQuat(t->localRotation());
                break;
            default:
                break;
        }
        return;
    }
    if (d.kind == TweenKind::floatProperty && d.getFloat) {
        // Starts from the old value so that a getter that throws leaves x as it was.
        float v = out.x;
        CallGuarded("getter", [&] { v = d.getFloat(); });
        out = Vec4(v, 0.f, 0.f, 0.f);
    } else if (d.kind == TweenKind::colorProperty && d.getColor) {
        CallGuarded("getter", [&] { out = d.getColor(); });
    }
}

void TweenSystem::Apply(Data& d, float e) {
    // The fraction is not clamped, so an ease that goes past 1 overshoots: from 10 to 20, e = 1.1
    // gives 21. The rotation kinds ignore v.
    const Vec4 v = d.from + (d.to - d.from) * e;
    if (IsTransformKind(d.kind)) {
        auto* t = static_cast<Transform*>(d.target.get());
        if (!t) return;
        switch (d.kind) {
            case TweenKind::position:
                t->SetPosition(Vec3(v));
                break;
            case TweenKind::localPosition:
                t->SetLocalPosition(Vec3(v));
                break;
            case TweenKind::positionAxis: {
                // The current vector is read again on each step, so changes made elsewhere to the
                // other two coordinates survive.
                Vec3 p = t->position();
                p[d.axis] = v.x;
                t->SetPosition(p);
                break;
            }
            case TweenKind::localPositionAxis: {
                Vec3 p = t->localPosition();
                p[d.axis] = v.x;
                t->SetLocalPosition(p);
                break;
            }
            case TweenKind::localScale:
                t->SetLocalScale(Vec3(v));
                break;
            case TweenKind::rotation:
                t->SetRotation(glm::normalize(glm::slerp(ToQuat(d.from), ToQuat(d.to), e)));
                break;
            case TweenKind::localRotation:
                t->SetLocalRotation(glm::normalize(glm::slerp(ToQuat(d.from), ToQuat(d.to), e)));
                break;
            case TweenKind::rotateAround:
                // Here to.x is an angle, not part of a quaternion. Scaling the angle keeps turns
                // longer than half a circle, which slerp would shorten: 720 at e = 0.5 gives a
                // full turn. Multiplying on the right makes the axis local.
                t->SetLocalRotation(glm::normalize(ToQuat(d.from) * math::AngleAxis(d.to.x * e, d.around)));
                break;
            default:
                break;
        }
        return;
    }
    switch (d.kind) {
        case TweenKind::floatProperty:
        case TweenKind::value:
            if (d.setFloat) CallGuarded("setter", [&] { d.setFloat(v.x); });
            break;
        case TweenKind::colorProperty:
            if (d.setColor) CallGuarded("setter", [&] { d.setColor(v); });
            break;
        // A delayedCall ends up here: it writes nothing and matters only for its timing and
        // callbacks.
        default:
            break;
    }
}

void TweenSystem::Begin(Data& d) {
    d.isStarted = true;
    if (d.kind == TweenKind::rotateAround) {
        ReadCurrent(d, d.from);  // the turn is relative to where the object stands now
    } else if (!d.hasFrom) {
        ReadCurrent(d, d.from);
    }
}

void TweenSystem::Step(uint32_t slot, float dt) {
    Data& d = tweens[slot];
    // A callback may cancel this very tween, which clears isAlive and raises the generation. The
    // reference d stays valid meanwhile, because growing a deque at its end does not move
    // elements.
    const uint32_t gen = d.generation;
    auto alive = [&] { return d.isAlive && d.generation == gen; };
    if (IsTargetGone(d)) {
        Finish(slot, false);
        return;
    }
    if (!d.isStarted) {
        if (d.delay > 0.f) {
            // With a delay of 0.1 and a dt of 0.25 this leaves -0.15, so 0.15 counts towards the
            // first cycle.
            d.delay -= dt;
            if (d.delay > 0.f) return;
            dt = -d.delay;  // the part of the step past the delay counts
            d.delay = 0.f;
        }
        Begin(d);
        if (d.onStart) {
            CallGuarded("OnStart", [&] { d.onStart(); });
            // OnStart may have cancelled the tween, which is then already finished, or destroyed
            // its target, which ends it here without OnComplete.
            if (!alive() || IsTargetGone(d)) {
                if (alive()) Finish(slot, false);
                return;
            }
        }
    }
    d.elapsed += dt;
    // Each pass consumes one whole cycle, so a long frame can use up several: with a duration of
    // 0.5, an elapsed time of 1.2 and five loops left, three loops and 0.2 remain.
    while (d.elapsed >= d.duration) {
        if (d.loopsLeft == 1) {
            // The last cycle lands on its exact end. A leg running back ends at 0, so a ping-pong
            // of two loops finishes on the start value.
            const float e = Eased(d, d.isReversed ? 0.f : 1.f);
            Apply(d, e);
            if (d.onUpdate && alive()) CallGuarded("OnUpdate", [&] { d.onUpdate(e); });
            if (alive()) Finish(slot, !IsTargetGone(d));
            return;
        }
        // An endless tween stays at -1 and therefore never reaches the last-cycle branch.
        if (d.loopsLeft > 0) --d.loopsLeft;
        if (d.loopType == LoopType::pingPong) d.isReversed = !d.isReversed;
        if (d.duration <= 0.f) {  // an endless zero-length loop: one cycle per step
            d.elapsed = 0.f;
            break;
        }
        d.elapsed -= d.duration;
    }
    float t = d.duration > 0.f ? d.elapsed / d.duration : 1.f;
    if (d.isReversed) t = 1.f - t;
    const float e = Eased(d, t);
    Apply(d, e);
    if (d.onUpdate && alive()) CallGuarded("OnUpdate", [&] { d.onUpdate(e); });
}

void TweenSystem::Finish(uint32_t slot, bool callComplete) {
    Data& d = tweens[slot];
    // The callback is moved out first because Release may reset the slot. It runs after the
    // release, so it already sees this tween as inactive.
    std::function<void()> complete = std::move(d.onComplete);
    Release(slot);
    if (callComplete && complete) CallGuarded("OnComplete", complete);
}

void TweenSystem::Release(uint32_t slot) {
    Data& d = tweens[slot];
    if (!d.isAlive) return;
    d.isAlive = false;
    ++d.generation;
    --activeCount;
    // The slot being stepped may be inside one of its own callbacks: clear it once they return.
    if (slot == steppingSlot)
        recycleStepping = true;
    else
        Recycle(slot);
}

void TweenSystem::Recycle(uint32_t slot) {
    Data& d = tweens[slot];
    // The generation must outlive the reset: falling back to the default of 1 could make old ids
    // valid again.
    const uint32_t generation = d.generation;
    d = Data{};
    d.generation = generation;
    freeSlots.push_back(slot);
}

void TweenSystem::Cancel(uint64_t id) {
    if (!IsActive(id)) return;
    const uint32_t slot = uint32_t(id & 0xffffffffu);
    Data& d = tweens[slot];
    if (!d.completeOnCancel || IsTargetGone(d)) {
        Finish(slot, false);
        return;
    }
    // A tween cancelled during its delay has not read its start value yet, and the end of a
    // rotateAround depends on it. OnStart is not called on this path.
    if (!d.isStarted) Begin(d);
    // Infinite or unfinished loops end on the target value.
    Apply(d, Eased(d, 1.f));
    Finish(slot, true);
}

void TweenSystem::CancelAll(const GameObject& target) {
    // The size is read again on each pass, since an OnComplete run by Cancel may add tweens.
    for (uint32_t i = 0; i < tweens.size(); ++i) {
        Data& d = tweens[i];
        if (!d.isAlive || !d.hasTarget) continue;
        Component* c = d.target.get();
        if (c && c->HasOwner() && &c->gameObject() == &target) Cancel(MakeId(i, d.generation));
    }
}

void TweenSystem::CancelAll(const Component& target) {
    if (target.HasOwner()) CancelAll(target.gameObject());
}

void TweenSystem::Clear() {
    // Going straight to Finish bypasses completeOnCancel, so no end value is applied and
    // OnComplete is not called.
    for (uint32_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].isAlive) Finish(i, false);
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    for (const Data& d : tweens) {
        if (!d.isAlive || !d.hasTarget) continue;
        Component* c = d.target.get();
        if (c && c->HasOwner() && &c->gameObject() == &target) return true;
    }
    return false;
}

// Tweens bound to a component are left alone; Step ends them once their target is destroyed.
void TweenSystem::OnBeforeSceneUnload() {
    for (uint32_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].isAlive && !tweens[i].hasTarget) Finish(i, false);
}

}  // namespace engine
