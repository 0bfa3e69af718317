/*
 * Turns a rival's power-up settings into effects: Start applies the permanent one or arms a
 * repeating clock, and Update runs that clock and fires the effect through the function
 * PowerUpInGameManager hands out. The slippery pitch is a separate setting, handled in Start
 * whatever the power-up is. RivalPowerUpTemplate makes the configured templates and finds them
 * again by a name spelled from their settings.
 */
#include "game/match/AIPowerUpController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/AIController.h"
#include "game/match/GameManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/match/TimerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

// A failed lookup leaves the reference empty, so the next call searches again; callers have to
// test the result for null.
PowerUpInGameManager* AIPowerUpController::Manager() const {
    if (!manager)
        if (auto* m = engine::Find(names::playfield::manager))
            manager = m->GetComponent<PowerUpInGameManager>();
    return manager.get();
}

GameManager* AIPowerUpController::Match() const {
    if (!gameManager)
        if (auto* m = engine::Find(names::playfield::manager)) gameManager = m->GetComponent<GameManager>();
    return gameManager.get();
}

void AIPowerUpController::Start() {
    rival = gameObject().GetComponent<AIController>();
    if (powerUp != PowerUp::none) {
        // Tested before everyXSeconds, so with both switches set no clock is armed; with neither,
        // the power-up is not applied.
        if (permanent) {
            float d = permanentDuration;
            // A timed match replaces permanentDuration with the clock's maximum time; without a
            // TimerController the default stands.
            if (GameManager* gm = Match(); gm && gm->IsTimed())
                if (auto* clock = gm->gameObject().GetComponent<TimerController>())
                    d = float(clock->GetMaxTime());
            if (PowerUpInGameManager* m = Manager())
                if (auto apply = m->GetFunctionByType(powerUp, PlayerType::rival, false, d)) apply();
        } else if (everyXSeconds) {
            isTimer = true;
            timer = 0.f;
        }
    }
    if (specialPowerUp == SpecialPowerUp::slipperyMoveRival) MakePitchSlippery();
}

void AIPowerUpController::MakePitchSlippery() {
    if (auto* p = engine::FindWithTag(names::tags::player)) {
        if (auto* pc = p->GetComponent<PlayerController>()) pc->SetSlipperyMoving(true);
        const engine::Vec3 at = p->transform().position();
        p->transform().SetPosition({at.x, slipperyHeight, at.z});
    }
    if (auto* field = engine::Find(names::playfield::field))
        if (engine::Transform* ice = field->transform().Find(names::playfield::ice))
            ice->gameObject().SetActive(true);
    if (PowerUpInGameManager* m = Manager()) m->AnnounceSlipperyPitch();
}

void AIPowerUpController::Update() {
    if (!isTimer) return;
    if (GameManager* gm = Match(); gm && !gm->isBallInPlay) return;
    timer += engine::Time::deltaTime();
    if (timer < everySeconds) return;
    // Cleared before the hold-back test, so a use that falls due at a bad moment is skipped, not
    // postponed: with everySeconds at 15, the next chance comes after another 15 seconds of play.
    timer = 0.f;
    // Never while carrying the ball nor just after beginning a shot: the effect would waste the chance.
    if (rival && (rival->HasBall() || rival->GetTimeSinceLastShot() < maxTimeSinceShot)) {
        ++heldBack;
        return;
    }
    if (PowerUpInGameManager* m = Manager())
        if (auto apply = m->GetFunctionByType(powerUp, PlayerType::rival)) {
            apply();
            ++uses;
        }
}

AIPowerUpController& RivalPowerUpTemplate(engine::World& world, PowerUp powerUp, SpecialPowerUp special,
                                          bool permanent, bool everyXSeconds, float everySeconds) {
    // The name is the lookup key below, and its seconds are rounded to a whole number: 14.6 gives
    // "every15". As in Start, permanent wins over everyXSeconds.
    const std::string when = permanent       ? "permanent"
                             : everyXSeconds ? "every" + std::to_string(int(std::lround(everySeconds)))
                                             : "once";
    const std::string name =
        "RivalPowerUps_" + std::string(ToName(powerUp)) + "_" + std::string(ToName(special)) + "_" + when;
    for (engine::GameObject* t : world.Templates())
        if (t->name == name)
            if (auto* c = t->GetComponent<AIPowerUpController>()) return *c;
    auto& c = world.CreateTemplate(name).AddComponent<AIPowerUpController>();
    c.SetAIPowerUpController(powerUp, special, permanent, everyXSeconds, everySeconds);
    return c;
}

}  // namespace game
