/*
 * Plays the cone slalom by feeding simulated stick values to the footballer's joystick. OnRunStart
 * collects the gates, sorted by checkpointIndex, and the moving cones; Drive then picks a target
 * and a direction at random intervals. The chosen stick is kept between decisions and sent on
 * every call, so the footballer keeps running while no new decision is due. Gates are looked up by
 * the exercise's curIndex, so positions in the sorted list have to match it.
 */
#include "game/training/ConeSlalomBot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/animations/AutoMoveOnAxis.h"
#include "game/match/BallController.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/training/ObstacleCheckpoint.h"
#include "game/training/TrainingExCones.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }

/// Distance of p from the segment a–b, on the ground.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = Flat(b - a), ap = Flat(p - a);
    const float len2 = glm::dot(ab, ab);
    // t is the projection of p clamped onto the segment: with a at 0, b at 4 and p at 6 on one
    // line, 1.5 becomes 1 and the distance is 2. A segment of no length takes t = 0, which avoids
    // dividing by zero and measures to a.
    const float t = len2 > 0.f ? math::Clamp01(glm::dot(ap, ab) / len2) : 0.f;
    return math::Magnitude(ap - ab * t);
}
}  // namespace

void ConeSlalomBot::OnRunStart(TrainingExercise& exercise) {
    gates.clear();
    movers.clear();
    std::vector<ObstacleCheckpoint*> found;
    if (engine::GameObject* group = exercise.exerciseParent.get())
        for (engine::Transform* child : group->transform().Children()) {
            auto* oc = child->gameObject().GetComponent<ObstacleCheckpoint>();
            if (oc && oc->checkpoint) found.push_back(oc);
            if (child->gameObject().GetComponent<AutoMoveOnAxis>()) movers.emplace_back(child);
        }
    std::sort(found.begin(), found.end(),
              [](auto* a, auto* b) { return a->checkpointIndex < b->checkpointIndex; });
    for (ObstacleCheckpoint* oc : found) gates.emplace_back(&oc->transform());
    // Zero makes the first Drive decide at once, so a stick value left from an earlier run is
    // replaced before it is sent.
    untilThink = 0.f;
    clearing = nullptr;
    lastIndex = 0;
}

void ConeSlalomBot::Drive(TrainingExercise& exercise, float dt) {
    auto* cones = dynamic_cast<TrainingExCones*>(&exercise);
    PlayerController* pc = cones ? cones->player.get() : nullptr;
    BallController* ball = cones ? cones->ball.get() : nullptr;
    JoystickInput* js = pc ? pc->GetJoystick() : nullptr;
    if (!js || !ball) return;
    untilThink -= dt;
    if (untilThink <= 0.f) {
        untilThink = engine::Random::Range(minThink, maxThink);
        const Vec3 pos = pc->transform().position();
        engine::Transform* holder = ball->AttachedObject();
        // The ball counts as held only while it is attached to a direct child of this footballer,
        // such as a foot.
        const bool mine = holder && holder->parent() == &pc->transform();
        Vec3 target = ball->transform().position();
        // A gate counts as the body reaches it; a person still goes through its middle before turning.
        if (cones->curIndex != lastIndex && lastIndex < int(gates.size()))
            clearing = gates[std::size_t(lastIndex)];
        // Stored after the comparison above, so one change of curIndex sets clearing once.
        lastIndex = cones->curIndex;
        if (clearing && glm::distance(Flat(clearing->position()), Flat(pos)) < 0.6f) clearing = nullptr;
        // Without the ball the target stays the ball itself. With it, the gate being cleared comes
        // before the current one, and once curIndex is past the last gate the target is the ball
        // again.
        if (mine && clearing)
            target = clearing->position();
        else if (mine && cones->curIndex < int(gates.size()))
            if (engine::Transform* g = gates[std::size_t(cones->curIndex)].get()) target = g->position();
        Vec3 dir = math::Normalized(Flat(target - pos));
        // A patrolling cone near the line ahead: hold still until it has gone by.
        for (const auto& m : movers)
            if (m && mine && glm::distance(Flat(m->position()), Flat(pos)) < 5.f &&
                DistanceToSegment(m->position(), pos, target) < caution &&
                glm::dot(Flat(m->position() - pos), dir) > 0.f)
                dir = Vec3(0.f);
        // Turning a zero direction leaves it zero, so the aim error does not disturb the wait for
        // a cone.
        stick = math::AngleAxis(engine::Random::Range(-aimErrorDegrees, aimErrorDegrees), math::kUp) * dir;
    }
    js->SetSimulatedValues(stick.x, stick.z);
}

}  // namespace game
