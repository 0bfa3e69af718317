#include "game/training/JuggleBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "game/training/JuggleFootController.h"
#include "game/training/TrainingExJuggle.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
/// Input's pixels (origin bottom-left) of a world point seen by cam.
engine::Vec2 ToInput(const engine::Camera& cam, const Vec3& world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return engine::Vec2(s.x, cam.PixelSize().y - s.y);
}
}  // namespace

void JuggleBot::OnRunStart(TrainingExercise& exercise) {
    isHeld = false;
    if (auto* j = dynamic_cast<TrainingExJuggle*>(&exercise))
        if (JuggleFootController* f = j->foot.get()) pointer = f->transform().position();
}

void JuggleBot::Drive(TrainingExercise& exercise, float dt) {
    auto* j = dynamic_cast<TrainingExJuggle*>(&exercise);
    JuggleFootController* foot = j ? j->foot.get() : nullptr;
    engine::Rigidbody* ball = j ? j->ball.get() : nullptr;
    engine::Camera* cam = foot ? foot->cam.get() : nullptr;
    if (!ball || !cam) return;
    engine::Input& in = engine::InputSystem::Of(exercise.gameObject().world());
    if (!isHeld) {
        pointer = foot->transform().position();
        in.MouseButton(0, true, ToInput(*cam, pointer));
        isHeld = true;
    }
    const Vec3 b = ball->position(), v = ball->velocity();
    const bool falling = v.y < 0.f;
    if (falling && !wasFalling) error = engine::Random::Range(-aimError, aimError);  // one guess per fall
    wasFalling = falling;
    // Where the ball will be when it comes down to kicking height.
    const float g = 9.81f, h = b.y - (restHeight + strikeWhenAbove * 0.5f);
    float t = 0.f;
    if (h > 0.f) t = (v.y + std::sqrt(std::max(0.f, v.y * v.y + 2.f * g * h))) / g;
    const float z = b.z + v.z * t + error;
    // A ball coming down, or lying on the foot, is kicked up.
    const bool kick = v.y < 0.5f && b.y - restHeight < strikeWhenAbove;
    const Vec3 goal(pointer.x, kick ? strikeHeight : restHeight, z);
    // Sideways the hand is quick; upwards it lifts gently, as a kick that keeps the ball low.
    pointer.z = math::MoveTowards(pointer.z, goal.z, handSpeed * dt);
    pointer.y = math::MoveTowards(pointer.y, goal.y, (goal.y > pointer.y ? liftSpeed : handSpeed) * dt);
    in.MouseMove(ToInput(*cam, pointer));
}

}  // namespace game
