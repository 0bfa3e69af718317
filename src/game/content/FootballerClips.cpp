/*
 * Poses the footballer skeleton from formulas over time and wires the resulting clips into one
 * animator graph. Each pose function gets a skeleton already reset to its bind pose and overwrites
 * just the bones it moves. FootballerClipSet wraps these functions in clips, taking the run clip's
 * length from RunCycleSeconds, and FootballerAnimatorController builds its states on that same
 * set. Both keep their results in function-local maps under the CacheKey of speed and height, so
 * figures with matching values share clips and graph.
 */
#include "game/content/FootballerClips.h"

#include <cmath>
#include <map>

#include "game/content/FigureMetrics.h"
#include "game/content/LookMath.h"

namespace game {

using engine::Pose;
using engine::Vec3;
namespace fig = figure;
namespace st = footballerstates;
using engine::math::kPi;

namespace {

// Angles are in degrees. The rotation is replaced, not added to, so a second call on the same bone
// discards the first.
void Rot(Pose& p, int bone, float x, float y = 0.f, float z = 0.f) {
    p[std::size_t(bone)].rotation = engine::math::Euler(x, y, z);
}
void Lift(Pose& p, float dy, float dz = 0.f) {
    p[fig::hips].position = fig::kBoneModel[fig::hips] + Vec3(0, dy, dz);
}
float Mixf(float a, float b, float t) { return a + (b - a) * t; }

/// A clip whose pose comes from a function of the time; it only runs on the footballer skeleton.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loops,
                                            std::function<void(float, Pose&)> pose) {
    auto c = std::make_shared<engine::AnimationClip>(name, length, loops);
    c->procedural = [pose = std::move(pose)](float t, const engine::Skeleton& s, Pose& out) {
        // A skeleton or pose buffer of another size is left untouched, because the fig:: bone
        // indices would not fit it.
        if (s.BoneCount() != fig::kBoneCount || out.size() != std::size_t(fig::kBoneCount)) return;
        // Start from the bind pose so no earlier state's rotation leaks in.
        for (int i = 0; i < fig::kBoneCount; ++i) out[std::size_t(i)] = s.bone(i).bindPose;
        pose(t, out);
    };
    return c;
}

// Breathing follows one sine with a 2 s period, the clip's length. The head turns at half that
// rate: over the clip it goes from 0 to 4 degrees and back to 0, so its two ends still meet.
void Idle(float t, Pose& p) {
    const float b = std::sin(t / 2.f * 2.f * kPi);
    Lift(p, -0.006f * (b + 1.f));
    Rot(p, fig::spine, 2.f + 1.f * b);
    Rot(p, fig::chest, 1.5f * b);
    Rot(p, fig::head, -3.f - 1.5f * b, 4.f * std::sin(t * kPi * 0.5f));
    Rot(p, fig::upperArmL, 4.f, 0, -9.f - 2.f * b);
    Rot(p, fig::upperArmR, 4.f, 0, 9.f + 2.f * b);
    Rot(p, fig::lowerArmL, -14.f);
    Rot(p, fig::lowerArmR, -14.f);
    Rot(p, fig::upperLegL, -2.f, 0, -2.f);
    Rot(p, fig::upperLegR, -2.f, 0, 2.f);
    Rot(p, fig::lowerLegL, 4.f);
    Rot(p, fig::lowerLegR, 4.f);
}

// phase is the fraction of a cycle, not seconds. Negative thigh angles point forward, and each arm
// swings against the leg on its side. At phase 0.25 the thighs are at -42 and 42, the widest
// stride, and the hips are lowest at -0.035; they rise to 0.01 as the legs pass each other.
void Run(float phase, Pose& p) {
    const float a = phase * 2.f * kPi;
    const float s = std::sin(a), c = std::cos(a);
    Lift(p, 0.045f * std::abs(c) - 0.035f);
    Rot(p, fig::hips, 0, -7.f * s);
    Rot(p, fig::spine, 12.f, 5.f * s);
    Rot(p, fig::chest, 2.f, 6.f * s);
    Rot(p, fig::head, -10.f, -6.f * s);
    Rot(p, fig::upperLegL, -42.f * s);
    Rot(p, fig::upperLegR, 42.f * s);
    // The knee folds only while its thigh swings forward: the left one reaches 18 + 70 = 88
    // degrees at phase 0, while the right stays at 18.
    Rot(p, fig::lowerLegL, 18.f + 70.f * std::max(0.f, c));
    Rot(p, fig::lowerLegR, 18.f + 70.f * std::max(0.f, -c));
    Rot(p, fig::footL, 12.f * s);
    Rot(p, fig::footR, -12.f * s);
    Rot(p, fig::upperArmL, 40.f * s, 0, -12.f);
    Rot(p, fig::upperArmR, -40.f * s, 0, 12.f);
    Rot(p, fig::lowerArmL, -75.f + 10.f * s);
    Rot(p, fig::lowerArmR, -75.f - 10.f * s);
}

// The kick: wind-up (leg back) reached early and held, with a little tension, until the strike at
// 0.58 s; the shot charges while the animator runs at half speed, so a full charge (1.18 s) ends
// just as the wind-up does.
constexpr float kKickLength = 0.8f, kStrikeAt = 0.58f, kStrikeEnd = 0.66f;
// w, s and f ramp from 0 to 1 over wind-up, strike and recovery. Each branch starts from the
// angles its predecessor ends on (48, 95, 8, 16, then -80, 4, -12, -12), so both sides of a
// boundary have to change together or the leg jumps.
void Kick(float t, Pose& p) {
    const float w = Smooth(0.f, 0.22f, t);
    const float tension = t > 0.22f && t < kStrikeAt ? 1.5f * std::sin(t * 45.f) : 0.f;
    const float s = Smooth(kStrikeAt, kStrikeEnd, t);
    const float f = Smooth(kStrikeEnd, kKickLength, t);
    float thigh, knee, lean, twist;
    if (t < kStrikeAt) {
        thigh = 48.f * w + tension;
        knee = 95.f * w;
        lean = 8.f * w;
        twist = 16.f * w;
    } else if (t < kStrikeEnd) {
        thigh = Mixf(48.f, -80.f, s);
        knee = Mixf(95.f, 4.f, s);
        lean = Mixf(8.f, -12.f, s);
        twist = Mixf(16.f, -12.f, s);
    } else {
        thigh = Mixf(-80.f, 0.f, f);
        knee = Mixf(4.f, 5.f, f);
        lean = Mixf(-12.f, 2.f, f);
        twist = Mixf(-12.f, 0.f, f);
    }
    const float crouch = t < kStrikeEnd ? w : 1.f - f;
    Lift(p, -0.035f * crouch);
    Rot(p, fig::hips, 0, twist);
    Rot(p, fig::spine, lean);
    Rot(p, fig::head, -lean * 0.6f + 6.f);
    Rot(p, fig::upperLegR, thigh, 0, 4.f);
    Rot(p, fig::lowerLegR, knee);
    Rot(p, fig::footR, 20.f * w * (1.f - s));
    Rot(p, fig::upperLegL, -8.f * crouch, 0, -3.f);
    Rot(p, fig::lowerLegL, 16.f * crouch);
    Rot(p, fig::upperArmL, -25.f * crouch, 0, -55.f * crouch - 8.f);
    Rot(p, fig::upperArmR, 30.f * crouch, 0, 40.f * crouch + 8.f);
    Rot(p, fig::lowerArmL, -30.f * crouch);
    Rot(p, fig::lowerArmR, -20.f * crouch);
}

constexpr float kSlideLength = 0.75f;
// k is one envelope for the whole body: up within 0.12 s, held until 0.6 s, back to 0 at the end.
// At k = 1 the hips tip back 55 degrees while spine, chest and head bend forward 22 + 6 + 22 = 50,
// which keeps the head nearly upright.
void Slide(float t, Pose& p) {
    const float k = Smooth(0.f, 0.12f, t) * (1.f - Smooth(0.6f, kSlideLength, t));
    Lift(p, -0.5f * k);
    Rot(p, fig::hips, -55.f * k);
    Rot(p, fig::spine, 22.f * k);
    Rot(p, fig::chest, 6.f * k);
    Rot(p, fig::head, 22.f * k);
    Rot(p, fig::upperLegR, -26.f * k, 0, 4.f * k);
    Rot(p, fig::lowerLegR, 4.f * k);
    Rot(p, fig::footR, -20.f * k);
    Rot(p, fig::upperLegL, 30.f * k, 0, -8.f * k);
    Rot(p, fig::lowerLegL, 100.f * k);
    Rot(p, fig::upperArmL, 35.f * k, 0, -65.f * k);
    Rot(p, fig::upperArmR, 35.f * k, 0, 65.f * k);
    Rot(p, fig::lowerArmL, -20.f * k);
    Rot(p, fig::lowerArmR, -20.f * k);
}

// Knocked down: falls on the back, lies a moment with arms spread, gets up.
constexpr float kFlinchLength = 1.f;
void Flinch(float t, Pose& p) {
    const float fall = Smooth(0.f, 0.22f, t), rise = Smooth(0.62f, kFlinchLength, t);
    const float k = fall * (1.f - rise);
    // One bump after landing, from 0.22 to 0.34 s, peaking at 0.28 s; the clamp holds the sine at
    // its zero ends outside that window.
    const float bounce = 0.04f * std::sin(engine::math::Clamp01((t - 0.22f) / 0.12f) * kPi);
    // Getting up goes through a sit-up: the torso leads, the hips follow.
    const float sit = std::sin(rise * kPi);
    // sit peaks halfway through the rise, where k is 0.5: the spine then bends 5 + 40 = 45 degrees
    // while the hips are still tipped back 42.5.
    Lift(p, -0.62f * k + bounce * (1.f - rise), -0.1f * k);
    Rot(p, fig::hips, -85.f * k);
    Rot(p, fig::spine, 10.f * k + 40.f * sit);
    Rot(p, fig::head, 18.f * k);
    Rot(p, fig::upperLegL, -25.f * k - 30.f * sit, 0, -6.f * k);
    Rot(p, fig::upperLegR, -10.f * k - 30.f * sit, 0, 6.f * k);
    Rot(p, fig::lowerLegL, 60.f * k + 60.f * sit);
    Rot(p, fig::lowerLegR, 25.f * k + 60.f * sit);
    Rot(p, fig::upperArmL, 20.f * k, 0, -85.f * k);
    Rot(p, fig::upperArmR, 20.f * k, 0, 85.f * k);
    Rot(p, fig::lowerArmL, -25.f * k);
    Rot(p, fig::lowerArmR, -25.f * k);
}

// Celebration: two jumps with both fists up.
constexpr float kCelebrateLength = 1.6f;
void Celebrate(float t, Pose& p) {
    // The 1.6 s clip holds exactly two 0.8 s hops, so it loops without a jump. j keeps the sine's
    // positive half: airborne in the first half of a hop, highest at 0.2 s, then slightly sunk.
    const float ph = std::fmod(t, 0.8f) / 0.8f;
    const float j = std::max(0.f, std::sin(ph * 2.f * kPi));
    const float pump = std::sin(ph * 2.f * kPi * 2.f);
    Lift(p, 0.22f * j - 0.04f * (1.f - j));
    Rot(p, fig::spine, -8.f);
    Rot(p, fig::head, -14.f);
    Rot(p, fig::upperArmL, -10.f, 0, -150.f - 12.f * pump);
    Rot(p, fig::upperArmR, -10.f, 0, 150.f + 12.f * pump);
    Rot(p, fig::lowerArmL, -35.f, 0, 0);
    Rot(p, fig::lowerArmR, -35.f, 0, 0);
    Rot(p, fig::upperLegL, -25.f * j, 0, -5.f);
    Rot(p, fig::upperLegR, -25.f * j, 0, 5.f);
    Rot(p, fig::lowerLegL, 45.f * j + 6.f);
    Rot(p, fig::lowerLegR, 45.f * j + 6.f);
}

// Rounds to hundredths: 5 and 1.8 give "500:180", and a speed of 5.001 shares the entry already
// built for 5.
std::string CacheKey(float runSpeed, float height) {
    return std::to_string(int(std::lround(runSpeed * 100.f))) + ":" +
           std::to_string(int(std::lround(height * 100.f)));
}

}  // namespace

float RunCycleSeconds(float runSpeed, float height) {
    // Two strides per cycle; a stride is the thighs' swing across the leg's length plus the flight.
    const float leg =
        (fig::kBoneModel[fig::upperLegL].y - fig::kBoneModel[fig::footL].y) * height / fig::kStandardHeight;
    // The 42 degrees repeat the thigh amplitude in Run and must change with it, or the feet slide.
    // With a leg of 0.9 and a speed of 5, the stride is 1.69 and the cycle 3.37 / 5 = 0.67 s.
    const float stride = 2.f * leg * std::sin(42.f * engine::math::kDeg2Rad) * 1.4f;
    return 2.f * stride / std::max(runSpeed, 0.1f);
}

// The returned reference stays valid as the cache grows: entries are not removed, and inserting
// into a std::map leaves existing ones in place.
const FootballerClips& FootballerClipSet(float runSpeed, float height) {
    static std::map<std::string, FootballerClips> cache;
    const std::string key = CacheKey(runSpeed, height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FootballerClips c;
    c.idle = Clip("idle", 2.f, true, Idle);
    const float cycle = RunCycleSeconds(runSpeed, height);
    c.run = Clip("run", cycle, true, [cycle](float t, Pose& p) { Run(t / cycle, p); });
    c.kick = Clip("kick", kKickLength, false, Kick);
    c.slide = Clip("slide", kSlideLength, false, Slide);
    c.flinch = Clip("flinch", kFlinchLength, false, Flinch);
    c.celebrate = Clip(st::kEmote, kCelebrateLength, true, Celebrate);
    return cache.emplace(key, std::move(c)).first->second;
}

std::shared_ptr<const engine::AnimatorController> FootballerAnimatorController(float runSpeed, float height) {
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> cache;
    const std::string key = CacheKey(runSpeed, height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const FootballerClips& clips = FootballerClipSet(runSpeed, height);
    auto g = std::make_shared<engine::AnimatorController>();
    g->name = "Footballer";
    g->AddState(st::kIdle, clips.idle);
    g->AddState(st::kRun, clips.run);
    g->AddState(st::kKick, clips.kick);
    g->AddState(st::kSlide, clips.slide);
    g->AddState(st::kFlinch, clips.flinch);
    g->AddBool(st::kRunning);
    g->AddTrigger(st::kSlideTrigger);
    g->AddTrigger(st::kFlinchTrigger);
    g->AddAnyStateTransition(st::kFlinch).OnTrigger(st::kFlinchTrigger).Duration(0.05f);
    g->AddAnyStateTransition(st::kSlide).OnTrigger(st::kSlideTrigger).Duration(0.06f);
    g->AddTransition(st::kIdle, st::kRun).When(st::kRunning, true).Duration(0.12f);
    g->AddTransition(st::kRun, st::kIdle).When(st::kRunning, false).Duration(0.15f);
    // No transition leads into Kick; it is started by name through Play. The Idle edge has no
    // condition and serves as the fallback, so the Run edge is added ahead of it.
    for (const char* once : {st::kKick, st::kSlide, st::kFlinch}) {
        g->AddTransition(once, st::kRun).When(st::kRunning, true).ExitTime(1.f).Duration(0.1f);
        g->AddTransition(once, st::kIdle).ExitTime(1.f).Duration(0.12f);
    }
    std::shared_ptr<const engine::AnimatorController> shared = g;
    cache.emplace(key, shared);
    return shared;
}

}  // namespace game
