#pragma once
// The one-clip player for celebrations: plays a clip on the bones below its object, with a wrap mode.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

enum class WrapMode : uint8_t {
    fromClip,  // loop when the clip loops, once otherwise
    once,      // stops at the end, holding the last frame
    loop,
    pingPong,      // forth and back, forever
    clampForever,  // holds the last frame and keeps reporting "playing"
};

class Animation final : public AnimatedComponent {
    MM_COMPONENT(Animation)
public:
    std::shared_ptr<const AnimationClip> clip;  // the default clip
    WrapMode wrapMode = WrapMode::fromClip;
    float speed = 1.f;
    bool playAutomatically = false;  // plays the default clip when enabled

    /// Adds a clip that Play(name) can find; the name defaults to the clip's own.
    void AddClip(std::shared_ptr<const AnimationClip> added, std::string name = {});
    [[nodiscard]] const AnimationClip* GetClip(std::string_view name) const;
    [[nodiscard]] int clipCount() const { return int(clips.size()); }

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays a clip added under that name; an unknown name logs and returns false.
    bool Play(std::string_view name);
    void Play(std::shared_ptr<const AnimationClip> played);
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing != nullptr; }
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    /// Seconds since the clip started, scaled by speed.
    [[nodiscard]] float time() const { return elapsed; }

    void OnEnable() override;
    void Evaluate(float dt) override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    [[nodiscard]] WrapMode EffectiveWrap() const;
    std::vector<Entry> clips;
    std::shared_ptr<const AnimationClip> playing;
    std::vector<int> binding;
    const AnimationClip* boundClip = nullptr;
    const Skeleton* boundSkeleton = nullptr;
    float elapsed = 0.f;
};

}  // namespace engine
