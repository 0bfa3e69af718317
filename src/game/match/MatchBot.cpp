/*
 * Plays one footballer by fixed rules in each physics step. FixedUpdate works out who holds the
 * ball, then either carries it towards the goal and shoots, or chases it and tries to take it.
 * Both ways move through MoveTowards. Start has to find the ball, foot and goal first, or the step
 * does nothing. Stun, shot cooldown and blocked time are kept between steps.
 */
#include "game/match/MatchBot.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;

void MatchBot::Start() {
    isPlayer = gameObject().CompareTag(names::tags::player);
    if (auto* b = engine::FindWithTag(names::tags::ball)) ball = b->GetComponent<BallController>();
    foot = transform().Find(names::playfield::foot);
    engine::GameObject* g =
        isPlayer ? engine::FindWithTag(names::tags::rivalGoal) : engine::Find(names::playfield::playerGoal);
    if (g) goal = &g->transform();
}

bool MatchBot::MayMove() const {
    if (auto* pc = gameObject().GetComponent<PlayerController>()) return pc->canMove && !pc->stayStill;
    if (auto* ai = gameObject().GetComponent<AIController>()) return ai->canMove && !ai->stayStill;
    return true;
}

void MatchBot::MoveTowards(const Vec3& target, float runSpeed) {
    const Vec3 pos = transform().position();
    Vec3 to(target.x - pos.x, 0.f, target.z - pos.z);
    const float dist = engine::math::Magnitude(to);
    if (dist < 1e-3f) return;
    to /= dist;
    // The step is capped at the remaining distance, so the bot lands on the target instead of
    // passing it: at speed 6 and a 0.02 s step it moves 0.12 units, or less when nearer.
    const Vec3 next = pos + to * std::min(dist, runSpeed * engine::Time::fixedDeltaTime());
    const engine::Quat facing = engine::math::LookRotation(to);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
        body->MovePosition(next);
        body->MoveRotation(facing);
    } else {
        transform().SetPositionAndRotation(next, facing);
    }
}

void MatchBot::FixedUpdate() {
    if (!ball || !foot || !goal || !MayMove()) return;
    engine::Transform* holder = ball->AttachedObject();
    const double now = engine::Time::time();
    // Losing the ball to a tackle knocks the loser back for a moment, so the tackler can get away.
    if (hadBall && holder && holder != foot.get()) stunnedUntil = now + stunDuration;
    // Updated after the test above, which needs the holder of the previous step. A free ball has
    // no holder, so losing it without a tackle does not stun.
    hadBall = holder == foot.get();
    if (now < stunnedUntil) return;
    if (holder == foot.get()) {
        const Vec3 pos = transform().position();
        const Vec3 aim = goal->position();
        const Vec3 to(aim.x - pos.x, 0.f, aim.z - pos.z);
        const float toGoal = engine::math::Magnitude(to);
        if (toGoal > shootDistance) {
            // Dribble round an opponent standing in the way instead of pushing into it.
            Vec3 target = aim;
            if (!opponent)
                if (auto* other = engine::FindWithTag(isPlayer ? names::tags::ai : names::tags::player))
                    opponent = &other->transform();
            if (opponent) {
                const Vec3 o = opponent->position();
                const Vec3 toOther(o.x - pos.x, 0.f, o.z - pos.z);
                const float d = engine::math::Magnitude(toOther);
                // Blocking means nearer than 3 units and within about 72 degrees of the line to
                // goal, since the dot of the two directions is the cosine of their angle.
                if (d < 3.f && glm::dot(toOther / std::max(d, 1e-3f), to / toGoal) > 0.3f) {
                    const float side = o.z > pos.z ? -1.f : 1.f;
                    target = pos + engine::math::Normalized(to) * 1.5f + Vec3(0.f, 0.f, side * 3.f);
                    blockedFor += engine::Time::fixedDeltaTime();
                } else {
                    blockedFor = 0.f;
                }
            }
            // After 1.5 s of being blocked the bot stops dribbling and falls through to a shot
            // from any distance.
            if (blockedFor < 1.5f) {
                MoveTowards(target, speed * 0.85f);
                return;
            }
        }
        blockedFor = 0.f;
        ball->Shoot(engine::math::Normalized(to), shotForce, 1.f, isPlayer);
        cooldownUntil = now + cooldown;
        return;
    }
    const Vec3 target = ball->transform().position();
    MoveTowards(target, speed);
    if (now < cooldownUntil) return;
    const Vec3 f = foot->position();
    const float reach = glm::distance(Vec3(f.x, 0.f, f.z), Vec3(target.x, 0.f, target.z));
    if (reach > grabDistance) return;
    // A free ball is taken at once, a held one by chance: with 0.02 per step and 50 steps a
    // second, about one success a second.
    if (!holder || engine::Random::Value() < tackleChance) ball->AttachBall(*foot);
}

}  // namespace game
