#pragma once
// The rival's power-up behaviour: the settings the match controller copies onto the spawned rival.
// FIXME: filled by the power-up code (the timer and the effects).
#include "engine/core/Component.h"
#include "game/match/PowerUpTypes.h"

namespace game {

class AIPowerUpController : public engine::Component {
    MM_COMPONENT(AIPowerUpController)
public:
    PowerUp powerUp = PowerUp::none;
    SpecialPowerUp specialPowerUp = SpecialPowerUp::none;
    bool permanent = false;
    bool everyXSeconds = false;
    float everySeconds = 15.f;
    float maxTimeSinceShot = 4.f;

    void SetAIPowerUpController(PowerUp p, SpecialPowerUp sp, bool isPermanent, bool isEveryXSeconds,
                                float seconds) {
        powerUp = p;
        specialPowerUp = sp;
        permanent = isPermanent;
        everyXSeconds = isEveryXSeconds;
        everySeconds = seconds;
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
