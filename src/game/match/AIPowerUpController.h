#pragma once
// The rival's power-up behaviour, copied by the match controller onto the spawned rival: a power-up
// applied once for the whole match (`permanent`) or every `everySeconds` of play (`everyXSeconds`,
// skipped while the rival holds the ball or has just begun a shot), and the special slippery pitch
// for the player. The clock runs only while the ball is in play.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/match/PowerUpTypes.h"

namespace game {

class AIController;
class GameManager;
class PowerUpInGameManager;

class AIPowerUpController : public engine::Component {
    MM_COMPONENT(AIPowerUpController)
public:
    PowerUp powerUp = PowerUp::none;
    SpecialPowerUp specialPowerUp = SpecialPowerUp::none;
    bool permanent = false;
    bool everyXSeconds = false;
    float everySeconds = 15.f;
    float maxTimeSinceShot = 4.f;
    bool isTimer = false;
    float timer = 0.f;
    // Read by nothing: kept so authored rivals keep their switches.
    bool onDistanceFromPlayer = false, onPlayerPosession = false, onGoalReceived = false,
         onGoalScored = false;
    float permanentDuration = 10000.f;  // seconds of an untimed match's permanent effect
    float slipperyHeight = 1.55f;       // the player's footballer stands on the ice at this height

    void SetAIPowerUpController(PowerUp p, SpecialPowerUp sp, bool isPermanent, bool isEveryXSeconds,
                                float seconds) {
        powerUp = p;
        specialPowerUp = sp;
        permanent = isPermanent;
        everyXSeconds = isEveryXSeconds;
        everySeconds = seconds;
    }
    [[nodiscard]] PowerUp GetPowerUp() const { return powerUp; }
    [[nodiscard]] SpecialPowerUp GetSpecialPowerUp() const { return specialPowerUp; }
    [[nodiscard]] bool GetPermanent() const { return permanent; }
    [[nodiscard]] bool GetEveryXSeconds() const { return everyXSeconds; }
    [[nodiscard]] float GetEverySeconds() const { return everySeconds; }
    /// Times the every-X-seconds power-up fired, and times it was due but held back.
    [[nodiscard]] int Uses() const { return uses; }
    [[nodiscard]] int HeldBack() const { return heldBack; }

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void MakePitchSlippery();
    [[nodiscard]] PowerUpInGameManager* Manager() const;
    [[nodiscard]] GameManager* Match() const;

    mutable engine::Ref<PowerUpInGameManager> manager;
    mutable engine::Ref<GameManager> gameManager;
    engine::Ref<AIController> rival;
    int uses = 0, heldBack = 0;
};

/// A template carrying a rival's power-up behaviour, for match definitions to point at: named
/// "RivalPowerUps_<power-up>_<special>_<permanent|everyN|once>", made once per world.
AIPowerUpController& RivalPowerUpTemplate(engine::World& world, PowerUp powerUp,
                                          SpecialPowerUp special = SpecialPowerUp::none,
                                          bool permanent = false, bool everyXSeconds = true,
                                          float everySeconds = 15.f);

}  // namespace game
