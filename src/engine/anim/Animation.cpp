/*
 * Plays one clip at a time on the bones of a skeleton. Starting a clip stores it and sets the
 * clock to zero; each Evaluate then advances the clock, maps it into the clip by the wrap mode,
 * samples the clip over the bind pose and publishes the result. A clip that has run out under the
 * "once" mode is released at the end of that same step, after its last frame was sampled, and a
 * null playing pointer is what marks the player as stopped.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    if (!added) return;
    if (name.empty()) name = added->name;
    for (Entry& e : clips)
        if (e.name == name) {
            // Replacing an entry does not disturb a running clip, because playing holds its own
            // share of it.
            e.clip = std::move(added);
            return;
        }
    clips.push_back({std::move(name), std::move(added)});
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const Entry& e : clips)
        if (e.name == name) return e.clip.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    Play(clip);
    return true;
}

bool Animation::Play(std::string_view name) {
    for (const Entry& e : clips)
        if (e.name == name) {
            Play(e.clip);
            return true;
        }
    Log::Error("animation on '", HasOwner() ? gameObject().name : std::string("?"), "': no clip '", name,
               "'");
    return false;
}

void Animation::Play(std::shared_ptr<const AnimationClip> played) {
    playing = std::move(played);
    elapsed = 0.f;
}

void Animation::Stop() { playing.reset(); }

// A clip answers to its own name and to any name it was added under.
bool Animation::IsPlaying(std::string_view name) const {
    if (!playing) return false;
    if (playing->name == name) return true;
    for (const Entry& e : clips)
        if (e.name == name && e.clip == playing) return true;
    return false;
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    // A clip started before the component was enabled goes on instead of being replaced by the
    // default one.
    if (playAutomatically && !playing) Play();
}

WrapMode Animation::EffectiveWrap() const {
    if (wrapMode != WrapMode::fromClip) return wrapMode;
    return playing && playing->isLooping ? WrapMode::loop : WrapMode::once;
}

void Animation::Evaluate(float dt) {
    if (!playing) return;
    elapsed += dt * speed;
    const float length = playing->length > 0.f ? playing->length : 0.f;
    const WrapMode wrap = EffectiveWrap();
    float t = elapsed;
    bool finished = false;
    // A clip without length would make fmod divide by zero, so it is held at time 0; only "once"
    // ends it.
    if (length <= 0.f) {
        t = 0.f;
        finished = wrap == WrapMode::once;
    } else if (wrap == WrapMode::loop) {
        t = std::fmod(elapsed, length);
        // With a negative speed fmod gives a negative rest: at -0.25 in a clip of 1 second this
        // becomes 0.75.
        if (t < 0.f) t += length;
    } else if (wrap == WrapMode::pingPong) {
        // One cycle is there and back. With a length of 2, an elapsed time of 3 lies on the way
        // back and gives 4 - 3 = 1.
        const float cycle = std::fmod(std::abs(elapsed), 2.f * length);
        t = cycle <= length ? cycle : 2.f * length - cycle;
    } else {
        t = std::clamp(elapsed, 0.f, length);
        finished = wrap == WrapMode::once && elapsed >= length;
    }
    // A procedural clip may call Play or Stop while sampling: keep this one alive until done.
    const std::shared_ptr<const AnimationClip> held = playing;
    const Skeleton* sk =
        Presentation::IsObserved() ? pose.skeleton() : nullptr;  // a pose only feeds the picture
    if (sk) {
        // Binding searches bones by name, so the indices are kept until the clip or the skeleton
        // changes.
        if (boundClip != held.get() || boundSkeleton != sk) {
            binding = held->Bind(*sk);
            boundClip = held.get();
            boundSkeleton = sk;
        }
        const size_t bones = size_t(sk->BoneCount());
        pose.local.resize(bones);
        // Starting from the bind pose keeps bones without a track from holding on to what an
        // earlier clip left there.
        for (size_t i = 0; i < bones; ++i) pose.local[i] = sk->bone(int(i)).bindPose;
        held->Sample(*sk, binding, t, pose.local);
        PublishPose();
    }
    // Runs even when no pose was sampled, so playback ends at the same time unobserved. A
    // different clip started during sampling is left playing.
    if (finished && playing == held) playing.reset();
}

}  // namespace engine
