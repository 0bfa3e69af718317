/*
 * Plays the four ball exercises by moving the stick and holding the action button. Drive binds the
 * bot to the exercise, advances the bot's own clock and lets Act choose the play for the bound
 * kind; the resulting direction goes to the stick at the end. A shot is planned once, then pressed
 * and released by that clock, so the plan and the pressed state carry over from one call to the
 * next.
 */
#include "game/training/TrainingShotBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/match/BallController.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/training/AITrainingAgent.h"
#include "game/training/TrainingControls.h"
#include "game/training/TrainingExDefendedLongshot.h"
#include "game/training/TrainingExLongShot.h"
#include "game/training/TrainingExMovingLongShot.h"
#include "game/training/TrainingExPassing.h"
#include "game/training/TrainingGoalAssist.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
Vec3 Level(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }
Vec3 Turned(const Vec3& v, float degrees) { return math::AngleAxis(degrees, math::kUp) * v; }
}  // namespace

// Binds once: after a kind is set, later calls only check that the player and the ball still
// exist. An exercise of another type leaves the kind at none and returns false.
bool TrainingShotBot::FindScene(TrainingExercise& exercise) {
    if (kind != Kind::none) return player && ball;
    engine::GameObject* group = exercise.exerciseParent.get();
    if (auto* c = dynamic_cast<TrainingExLongShot*>(&exercise)) {
        kind = Kind::longShot, longShot = c, player = c->player.get(), ball = c->ball.get();
    } else if (auto* mv = dynamic_cast<TrainingExMovingLongShot*>(&exercise)) {
        kind = Kind::moving, moving = mv, player = mv->player.get(), ball = mv->ball.get();
    } else if (auto* p = dynamic_cast<TrainingExPassing*>(&exercise)) {
        kind = Kind::passing, passing = p, player = p->player.get(), ball = p->ball.get();
    } else if (auto* d = dynamic_cast<TrainingExDefendedLongshot*>(&exercise)) {
        kind = Kind::defended, defended = d, player = d->player.get(), ball = d->ball.get();
    } else {
        return false;
    }
    controls = exercise.gameObject().GetComponent<TrainingControls>();
    if (group)
        if (auto* sensor = group->GetComponentInChildren<TrainingGoalAssist>()) goal = &sensor->transform();
    // An input the player already has is kept; the headless one is added only where none exists,
    // so Drive has a stick to write to.
    if (PlayerController* pc = player.get())
        if (!pc->GetJoystick()) pc->joystick = &pc->gameObject().AddComponent<HeadlessJoystick>();
    return player && ball;
}

void TrainingShotBot::OnRunStart(TrainingExercise& exercise) {
    (void)FindScene(exercise);
    pressing = planned = false;
    stickDir = Vec3(0.f);
}

bool TrainingShotBot::IsPlaying() const {
    switch (kind) {
        case Kind::longShot:
            return longShot && longShot->isPlaying;
        case Kind::moving:
            return moving && moving->isPlaying;
        case Kind::passing:
            return passing && passing->isPlaying;
        case Kind::defended:
            return defended && defended->isPlaying;
        case Kind::none:
            break;
    }
    return false;
}

// The ball is attached to a holder object, not to the player itself, so possession means that the
// holder's direct parent is the player.
bool TrainingShotBot::Holds() const {
    engine::Transform* holder = ball ? ball->AttachedObject() : nullptr;
    return holder && player && holder->parent() == &player->transform();
}

Vec3 TrainingShotBot::GoalPoint() const { return goal ? goal->position() : Vec3(20.f, 0.f, 0.f); }

void TrainingShotBot::Drive(TrainingExercise& exercise, float dt) {
    // A step of zero or less changes nothing: clock, plan and stick stay as they were.
    if (dt <= 0.f || !FindScene(exercise)) return;
    now += dt;
    if (!IsPlaying()) {
        // A run that ends in mid-charge must still let go of the button, or the press would carry
        // over.
        if (pressing) Release();
        planned = false;
        stickDir = Vec3(0.f);
    } else {
        Act(dt);
    }
    // World x and z go straight to the stick's two axes. Written even when zero, so the stick
    // returns to rest.
    if (JoystickInput* stick = player->GetJoystick()) stick->SetSimulatedValues(stickDir.x, stickDir.z);
}

void TrainingShotBot::Press() {
    if (TrainingControls* c = controls.get())
        c->ActionButtonDown();
    else
        player->OnActionButtonDown();
    pressing = true;
    releaseAt = now + charge;
}

// The plan outlives the release. The plays drop it when the ball is no longer held, so a press
// that did not send the ball away is repeated with the same aim.
void TrainingShotBot::Release() {
    pressing = false;
    if (!player->actionPressed) return;  // fired by itself at full strength
    if (TrainingControls* c = controls.get())
        c->ActionButtonUp();
    else
        player->OnActionButtonUp();
}

// The random error, charge and reaction delay are drawn once per plan; drawing them on every call
// would make the aim shake.
void TrainingShotBot::PlanShot(const Vec3& target, float chargeSeconds) {
    planned = true;
    aimPoint = target;
    aimJitter = engine::Random::Range(-aimErrorDegrees, aimErrorDegrees);
    charge = chargeSeconds;
    actAt = now + engine::Random::Range(minReaction, maxReaction);
}

void TrainingShotBot::Aim(const Vec3& target) {
    // The jitter turns the direction about the vertical axis, so its effect grows with distance: 2
    // degrees shift the aim by about 0.7 at a distance of 20.
    stickDir = Turned(math::Normalized(Level(target - player->transform().position())), aimJitter);
}

void TrainingShotBot::Act(float dt) {
    (void)dt;
    const bool holds = Holds();
    // While the button is down only the aim is kept up. The press ends at its time, or earlier if
    // the player has already dropped it.
    if (pressing) {
        Aim(aimPoint);
        if (now >= releaseAt || !player->actionPressed) Release();
        return;
    }
    switch (kind) {
        case Kind::longShot:
            PlayLongShot(holds);
            break;
        case Kind::moving:
            PlayMoving(holds);
            break;
        case Kind::passing:
            PlayPassing(holds);
            break;
        case Kind::defended:
            PlayDefended(holds);
            break;
        case Kind::none:
            break;
    }
}

void TrainingShotBot::PlayLongShot(bool holds) {
    if (!holds) {
        planned = false;
        stickDir = Vec3(0.f);
        return;
    }
    if (!planned)
        PlanShot(GoalPoint() + Vec3(0.f, 0.f, engine::Random::Range(-aimSpread, aimSpread)),
                 engine::Random::Range(minShotCharge, maxShotCharge));
    Aim(aimPoint);
    const float off = math::Angle(Level(player->transform().forward()), stickDir);
    // The stick turns the player first; the press waits for both the reaction delay and a small
    // enough angle between facing and aim.
    if (now >= actAt && off < facingTolerance) Press();
}

void TrainingShotBot::PlayMoving(bool holds) {
    // The run-up runs by itself; take over once the ball is at the feet.
    if (!holds || !moving->moveTimerSet) {
        // Waiting for the timer keeps an existing plan; only losing the ball discards it.
        if (!holds) planned = false;
        stickDir = Vec3(0.f);
        return;
    }
    if (!planned)
        PlanShot(GoalPoint() + Vec3(0.f, 0.f, engine::Random::Range(-aimSpread, aimSpread)),
                 engine::Random::Range(minShotCharge, maxShotCharge));
    // No facing test here: when the delay is over, aim and press happen in the same call.
    if (now < actAt) return;
    Aim(aimPoint);
    Press();
}

void TrainingShotBot::PlayPassing(bool holds) {
    engine::GameObject* receiver = passing->passPlayer.get();
    if (!holds || !receiver) {
        planned = false;
        stickDir = Vec3(0.f);
        // With defenders the footballer may run: fetch a loose ball.
        if (!holds && !passing->passInFlight && !player->stayStill && ball)
            stickDir = math::Normalized(Level(ball->transform().position() - player->transform().position()));
        return;
    }
    if (!planned) {
        // The charge grows with distance between two limits: at 10 it is (0.25 + 0.35) × 1.18,
        // about 0.71 seconds; at 20 the inner value 0.95 is cut to 0.85, giving about 1.0.
        const float d =
            glm::distance(Level(receiver->transform().position()), Level(player->transform().position()));
        // Firm enough to arrive in time, soft enough to stay below the receiver's head.
        PlanShot(receiver->transform().position(), math::Clamp(0.25f + d * 0.035f, 0.3f, 0.85f) * 1.18f);
    }
    Aim(aimPoint);
    const float off = math::Angle(Level(player->transform().forward()), stickDir);
    if (now >= actAt && off < facingTolerance) Press();
}

void TrainingShotBot::PlayDefended(bool holds) {
    const Vec3 pos = player->transform().position();
    if (!holds) {
        planned = false;
        // A ball that is attached to something, or whose lastForceShot is still above zero, is not
        // chased.
        const bool free = ball && !ball->AttachedObject() && ball->lastForceShot <= 0.f;
        stickDir = free ? math::Normalized(Level(ball->transform().position() - pos)) : Vec3(0.f);
        return;
    }
    // The nearest defender, and the goal's far side from it.
    float nearest = 1e9f;
    Vec3 threat(0.f);
    // With no defender, nearest keeps its huge start value, so the distance tests below fail and
    // only the range to the goal can trigger the shot.
    for (auto& [agent, start] : defended->agentsAndPositions)
        if (agent) {
            const float d = glm::distance(Level(agent->transform().position()), Level(pos));
            if (d < nearest) nearest = d, threat = agent->transform().position();
        }
    const Vec3 g = GoalPoint();
    if (!planned) {
        // A defender at z 3 against a player at z 1 gives side −1, so the aim lies 0.8 to 2.2
        // towards negative z from the goal point.
        const float side = threat.z > pos.z ? -1.f : 1.f;
        PlanShot(g + Vec3(0.f, 0.f, side * engine::Random::Range(0.8f, 2.2f)),
                 engine::Random::Range(minShotCharge, maxShotCharge));
    }
    const float toGoal = glm::distance(Level(g), Level(pos));
    if (now >= actAt && (toGoal < shootRange || nearest < defenderDanger)) {
        Aim(aimPoint);
        // A defender on top of it leaves no time for a full charge.
        if (nearest < defenderDanger * 0.6f) charge = std::min(charge, 0.6f);
        Press();
        return;
    }
    // Dribble goalwards, bending away from the nearest defender.
    Vec3 dir = math::Normalized(Level(g - pos));
    if (nearest < 9.f) {
        // The turn is opposite in sign to the defender's angle: one at +20 degrees from the goal
        // line of run gives a turn of −35, leaving 55 between them. One straight ahead gives +35.
        const float side = math::SignedAngle(dir, Level(threat - pos), math::kUp) > 0.f ? -1.f : 1.f;
        dir = Turned(dir, side * 35.f);
    }
    stickDir = dir;
}

}  // namespace game
