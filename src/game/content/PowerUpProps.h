#pragma once
// Props of the power-ups: the ice block put on a frozen footballer (with its child "SmokeEffect", a
// puff effect that can be stopped, given a duration and played again) and the blocking wall placed
// in front of a goal. The giant goal needs nothing of its own: the goal visuals scale with their goal.
#include "engine/core/World.h"

namespace game {

/// A few puffs of cold mist rising and fading in a loop while playing, for `duration` seconds.
class PuffEffect final : public engine::Component {
    MM_COMPONENT(PuffEffect)
public:
    float duration = 5.f;        // seconds it plays for (clamped to at least 0.1)
    float startLifetime = 1.2f;  // one puff's life
    bool playOnAwake = true;

    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing; }

    void OnEnable() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    bool playing = false;
    float elapsed = 0.f;
};

/// Template "IceCube": a translucent block sized for a footballer of that height, with "SmokeEffect".
engine::GameObject& BuildIceBlockTemplate(engine::World& world, float footballerHeight = 2.f);
/// Template "WallBlock": a brick wall of that size (x thickness, y height, z width), standing on y = 0.
engine::GameObject& BuildBlockingWallTemplate(engine::World& world,
                                              const engine::Vec3& size = {0.6f, 1.6f, 6.4f});

}  // namespace game
