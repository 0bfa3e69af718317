/*
 * Steers the human's footballer with a stick direction and a button, on a clock of its own. Each
 * frame Update completes the scene references, ends a press that is due, and at random intervals
 * lets Think choose a direction and perhaps start a press or a power-up. The direction goes to the
 * stick every frame, so a decision holds until the next one. The deadlines for release, thinking,
 * sliding and power-ups all compare with `now`, which stands still while delta time is 0 or the
 * player, stick or ball is not found.
 */
#include "game/match/ScriptedPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/match/BallController.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
// Drops the height, so distances and angles are measured on the pitch plane.
Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }
Vec3 Rotated(const Vec3& v, float degrees) { return math::AngleAxis(degrees, math::kUp) * v; }
}  // namespace

void ScriptedPlayer::Start() { FindScene(); }

// Looks up only the references still empty, so it can run every frame and pick up objects that
// appear later. A missing rival, goal or power-up manager does not fail it, as Think has fallbacks
// for them.
bool ScriptedPlayer::FindScene() {
    if (!player)
        if (auto* p = engine::FindWithTag(names::tags::player)) player = p->GetComponent<PlayerController>();
    PlayerController* pc = player.get();
    if (!pc) return false;
    if (!stick) {
        // A person needs a stick: without the on-screen one, hold a virtual one.
        if (!pc->GetJoystick()) pc->joystick = &gameObject().AddComponent<HeadlessJoystick>();
        stick = pc->GetJoystick();
    }
    if (!ball)
        if (auto* b = engine::FindWithTag(names::tags::ball)) ball = b->GetComponent<BallController>();
    if (!rival) rival = engine::FindWithTag(names::tags::ai);
    if (!rivalGoal) rivalGoal = engine::FindWithTag(names::tags::rivalGoal);
    if (!powerUps)
        if (auto* m = engine::Find(names::playfield::manager))
            powerUps = m->GetComponent<PowerUpInGameManager>();
    return stick && ball;
}

void ScriptedPlayer::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.f || !FindScene()) return;
    now += dt;
    PlayerController& pc = *player;

    if (pressing) {
        engine::Transform* holder = ball->AttachedObject();
        // The ball is attached to a point directly under a footballer, so possession is judged by
        // that point's parent.
        const bool holds = holder && holder->parent() == &pc.transform();
        // The footballer fires by itself at full charge; a lost ball ends the charge.
        if (now >= releaseAt || !pc.actionPressed || (pressingForShot && !holds)) {
            // No release is sent when the footballer has already ended the press itself.
            if (pc.actionPressed) pc.OnActionButtonUp();
            pressing = false;
        }
    }
    if (now >= nextThink) {
        // With the default 0.12 to 0.3 s this gives roughly three to eight decisions a second.
        nextThink = now + engine::Random::Range(minThinkInterval, maxThinkInterval);
        Think();
    }
    stick->SetSimulatedValues(stickDir.x, stickDir.z);
}

// Only starts the press; Update ends it. Update checks for a release before it calls Think, so a
// press lasts at least until the next frame, however short holdFor is.
void ScriptedPlayer::Press(float holdFor, bool forShot) {
    player->OnActionButtonDown();
    pressing = true;
    pressingForShot = forShot;
    releaseAt = now + holdFor;
}

// The error is drawn anew at each call, up to aimErrorDegrees to either side; the length of dir is
// kept.
Vec3 ScriptedPlayer::Jitter(const Vec3& dir) const {
    return Rotated(dir, engine::Random::Range(-aimErrorDegrees, aimErrorDegrees));
}

// Matches the id against the end of the button object's name. A miss leaves nextPowerUp alone, so
// the caller can try another id in the same decision.
bool ScriptedPlayer::UsePowerUp(std::string_view id) {
    if (!powerUps) return false;
    for (engine::Button* b : powerUps->UsableButtons())
        if (b->gameObject().activeInHierarchy() && b->gameObject().name.ends_with(id)) {
            b->Click();
            ++powerUpsUsed;
            nextPowerUp = now + powerUpRest;
            return true;
        }
    return false;
}

// The order is the priority: each success returns, so at most one power-up is used per decision.
// As nextPowerUp starts at 2, none is used in the first two seconds.
void ScriptedPlayer::ConsiderPowerUps(bool mine, bool rivalHas, float goalDistance, float ballDistance,
                                      const Vec3& rivalPos) {
    if (!powerUps || now < nextPowerUp || !player->canMove || player->stayStill) return;
    if (mine && goalDistance < maxShotDistance && UsePowerUp("giantGoal")) return;
    if (rivalHas) {
        if (UsePowerUp("freezeRival")) return;
        if (ballDistance > 6.f && UsePowerUp("ballTeleport")) return;
        if (rivalPos.x < -4.f && UsePowerUp("wallBlock")) return;
    }
    if (ballDistance > 10.f || (mine && goalDistance > 25.f)) (void)UsePowerUp("hyperSpeed");
}

void ScriptedPlayer::Think() {
    PlayerController& pc = *player;
    const Vec3 pos = pc.transform().position();
    const Vec3 ballPos = ball->transform().position();
    engine::Transform* holder = ball->AttachedObject();
    const bool mine = holder && holder->parent() == &pc.transform();
    const bool rivalHas = holder && !mine;
    // A missing rival counts as very far away, which keeps the dodging and crowding tests below
    // false.
    const Vec3 rivalPos = rival ? rival->transform().position() : Vec3(1e4f);
    const float goalX = rivalGoal ? rivalGoal->transform().position().x : 20.f;

    // Losing the ball drops the plan, so the next possession draws a new shot distance and aim.
    if (!mine) possessionPlanned = false;
    const float goalDistance = goalX - pos.x;
    ConsiderPowerUps(mine, rivalHas, goalDistance, glm::distance(Flat(ballPos), Flat(pos)), rivalPos);
    // A press under way blocks a second one. A shot keeps turning towards its planned point as the
    // footballer moves, without jitter; a slide keeps the direction it began with.
    if (pressing) {
        if (pressingForShot) stickDir = math::Normalized(Flat(Vec3(goalX, 0.f, plannedAimZ) - pos));
        return;
    }

    if (mine) {
        // Drawn once per possession; a new draw at every decision would make the run swing between
        // aims.
        if (!possessionPlanned) {
            possessionPlanned = true;
            plannedShotDistance = engine::Random::Range(minShotDistance, maxShotDistance);
            plannedAimZ = engine::Random::Range(-2.2f, 2.2f);
        }
        const Vec3 toAim = math::Normalized(Flat(Vec3(goalX, 0.f, plannedAimZ) - pos));
        Vec3 dir = toAim;
        const Vec3 toRival = Flat(rivalPos - pos);
        const float rivalDist = math::Magnitude(toRival);
        if (rivalDist < dodgeRadius && math::Angle(toAim, toRival) < 35.f) {
            // Around the rival, on the side with more room.
            const float side = math::SignedAngle(toAim, toRival, math::kUp) > 0.f ? -1.f : 1.f;
            // A rival 20 degrees to the positive side gives side -1, so the run goes 60 degrees to
            // the negative side, 80 degrees away from the rival.
            dir = Rotated(toAim, side * 60.f);
            // Far out on the pitch, a dodge leading further out is swapped for the other side: at
            // z 11, a direction with positive z is turned back inwards.
            if (std::abs(pos.z) > 10.f && dir.z * pos.z > 0.f) dir = Rotated(toAim, -side * 60.f);
        }
        stickDir = Jitter(dir);
        const bool inRange = goalX - pos.x < plannedShotDistance && std::abs(pos.z) < 9.f;
        const bool crowded = rivalDist < 1.6f;
        // A rival closer than 1.6 forces an early shot, from up to 21 units with the default
        // distances.
        if (inRange || (crowded && goalX - pos.x < maxShotDistance + 4.f)) {
            stickDir = Jitter(toAim);
            const float far = math::Clamp01((goalX - pos.x) / maxShotDistance);
            // The longest possible charge grows with distance. At 8.5 units far is 0.5, the factor
            // 0.7, and the charge lies between 0.3 and 0.965 s; from 17 units on it can reach the
            // full 1.25 s.
            const float charge =
                engine::Random::Range(minCharge, minCharge + (maxCharge - minCharge) * (0.4f + 0.6f * far));
            Press(charge, true);
            ++shots;
        }
        return;
    }

    if (rivalHas) {
        // Cut the ball off a little ahead of where it is going.
        Vec3 lead(0.f);
        if (rival)
            if (auto* rb = rival->GetComponent<engine::Rigidbody>()) lead = Flat(rb->velocity()) * 0.15f;
        const Vec3 toBall = Flat(ballPos + lead - pos);
        stickDir = Jitter(math::Normalized(toBall));
        const engine::Transform* foot = pc.transform().Find(names::playfield::foot);
        const float reach = glm::distance(Flat(foot ? foot->position() : pos), Flat(ballPos));
        const bool facing = math::Angle(Flat(pc.transform().forward()), toBall) < 25.f;
        // The chance is drawn last, only when a slide is possible, and again at each decision: two
        // such decisions in a row give about 80 percent.
        if (reach < slideReach && facing && now >= nextSlide && !pc.isFlinched &&
            engine::Random::Value() < slideChance) {
            // A short tap, not marked as a shot: Update would end a shot press at once, as this
            // footballer does not hold the ball.
            Press(0.08f, false);
            nextSlide = now + slideRest;
            ++slides;
        }
        return;
    }

    // A free ball: run onto it, from the side away from the rival's goal when there is time.
    Vec3 target = ballPos;
    // With the footballer at x 4 and the ball at x 8, the run aims at 7.4. Close up the offset is
    // dropped, so the run ends on the ball itself.
    if (ballPos.x > pos.x + 1.f && glm::distance(Flat(ballPos), Flat(pos)) > 3.f) target.x -= 0.6f;
    stickDir = Jitter(math::Normalized(Flat(target - pos)));
}

}  // namespace game
