#pragma once
// A scripted person playing the human's footballer (--bot, soak runs, balance checks). It touches the
// footballer only as a person would: the stick's simulated values and the action button. It chases a
// free ball, dribbles towards the rival's goal around the rival, charges shots of varied strength,
// and slides at the rival when the rival has the ball; it presses its power-ups' buttons when they
// help (the giant goal before a shot, freezing or teleporting against a rival on the ball, the wall
// when the rival comes near its goal, the burst on a long run). It thinks a few times a second, with
// a person's reaction time and imprecision, so it is a fair, middling opponent.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BallController;
class JoystickInput;
class PlayerController;
class PowerUpInGameManager;

class ScriptedPlayer final : public engine::Component {
    MM_COMPONENT(ScriptedPlayer)
public:
    float minThinkInterval = 0.12f, maxThinkInterval = 0.3f;  // seconds between decisions
    float aimErrorDegrees = 8.f;                              // stick imprecision
    float minShotDistance = 7.f, maxShotDistance = 17.f;      // from the goal line, drawn per possession
    float minCharge = 0.3f, maxCharge = 1.25f;                // seconds the button is held for a shot
    float slideReach = 2.2f;                                  // foot to ball
    float slideChance = 0.55f;  // per decision when in reach and facing the ball
    float slideRest = 2.5f;     // seconds before the next slide
    float dodgeRadius = 4.f;    // the rival nearer than this ahead is dribbled around
    float powerUpRest = 4.f;    // seconds between two power-ups

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    [[nodiscard]] int Shots() const { return shots; }
    [[nodiscard]] int Slides() const { return slides; }
    [[nodiscard]] int PowerUpsUsed() const { return powerUpsUsed; }

private:
    bool FindScene();
    void Think();
    void Press(float holdFor, bool forShot);
    [[nodiscard]] engine::Vec3 Jitter(const engine::Vec3& dir) const;
    /// Presses the button of that power-up when it is shown; true when pressed.
    bool UsePowerUp(std::string_view id);
    void ConsiderPowerUps(bool mine, bool rivalHas, float goalDistance, float ballDistance,
                          const engine::Vec3& rivalPos);

    engine::Ref<PlayerController> player;
    engine::Ref<JoystickInput> stick;
    engine::Ref<BallController> ball;
    engine::Ref<engine::GameObject> rival, rivalGoal;
    engine::Ref<PowerUpInGameManager> powerUps;
    engine::Vec3 stickDir{0.f};
    double now = 0.0, nextThink = 0.0, releaseAt = 0.0, nextSlide = 0.0, nextPowerUp = 2.0;
    bool pressing = false, pressingForShot = false;
    bool possessionPlanned = false;
    float plannedShotDistance = 12.f, plannedAimZ = 0.f;
    int shots = 0, slides = 0, powerUpsUsed = 0;
};

}  // namespace game
