#pragma once
// The scripted person of the tutorial (--bot): reads the coach's lines and presses OK, then does what
// each step asks through what a person touches, the stick and the action button: runs, runs into the
// rival, slides, slides at the rival's feet for the ball, and holds the button for a full shot.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class Button;
}

namespace game {

class JoystickInput;
class PlayerController;
class TutorialManager;
class TutorialNotifications;

class TutorialBot : public engine::Component {
    MM_COMPONENT(TutorialBot)
public:
    float readingTime = 0.8f;   // real seconds a message stays before OK
    float slideReach = 1.6f;    // foot to ball
    float slideRest = 1.2f;     // seconds between two slides
    float fullShotHold = 1.3f;  // beyond the press time of full strength

    /// Where to run for a ball at the rival's feet: the spot in front of the ball away from the rival
    /// until the player stands there or nearer the ball, then the ball itself.
    [[nodiscard]] static engine::Vec3 ApproachPoint(const PlayerController& player, const engine::Vec3& ball,
                                                    const engine::Vec3& rival);

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void Steer(const engine::Vec3& towards) const;
    void Release() const;
    void PressAction(float holdSeconds);
    [[nodiscard]] engine::Button* ActionButton() const;

    engine::Ref<TutorialManager> lesson;
    engine::Ref<TutorialNotifications> panel;
    engine::Ref<PlayerController> player;
    double now = 0.0, nextOkAt = 0.0, releaseAt = -1.0, nextSlideAt = 0.0;
    bool isHolding = false;
};

/// Adds the tutorial's scripted person to the scene's "Manager" (what --bot does in "Tutorial").
void AttachTutorialBot(engine::World& world);

}  // namespace game
