#pragma once
// The 3D side of "Playfield", one builder per piece: the pitch with its walls, goals and volumes,
// the ball, the player's footballer, the reset points and the five cameras. Each returns what the
// scene wires to the components on "Manager". Names in game/names/PlayfieldNames.h.
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

class BallController;
class GoalController;
class PlayerController;

/// A goal: the object a giant goal scales (at the goal line), its controller on the box, and the
/// back net that counts as the goal for aiming and slow motion.
struct GoalParts {
    engine::GameObject* root = nullptr;
    GoalController* controller = nullptr;
    engine::GameObject* back = nullptr;
};

struct Pitch {
    GoalParts playerGoal;  // left, −x
    GoalParts rivalGoal;   // right, +x
};
/// Field (with "Ice"), walls, both goals with their frames, the stoppers behind them, the goal's
/// sides, the defensive area, and what the eye sees (grass, lines, stands, sky).
Pitch BuildPitch(engine::World& world);

struct MatchBall {
    engine::GameObject* object = nullptr;
    BallController* controller = nullptr;
};
/// "Ball" on the centre spot, with its trail; it aims for the rival's goal back.
MatchBall BuildBall(engine::World& world, const Pitch& pitch);
/// A ball named and tagged "Ball" at a world position under parent, with no goal or arena of its own.
MatchBall BuildBallAt(engine::World& world, engine::Transform* parent, const engine::Vec3& position);

/// "Player" with its controller, dressed in the default outfit.
PlayerController& BuildPlayerFootballer(engine::World& world);
/// The player's footballer (tagged "Player", with "Foot") named name under parent; the root stands at
/// height 1.5 above the ground at position, turned yaw degrees.
PlayerController& BuildPlayerFootballerAt(engine::World& world, engine::Transform* parent,
                                          std::string_view name, const engine::Vec3& position, float yaw);
/// A rival footballer (tagged "AI", with "Foot", dressed as the default rival) without a controller,
/// named name at position (root at height 1.5), turned yaw degrees: the scene adds its own.
engine::GameObject& BuildRivalFootballerAt(engine::World& world, std::string_view name,
                                           const engine::Vec3& position, float yaw);
/// The template "RivalBody" spawned for every rival, tagged "AI", with its controller.
engine::GameObject& BuildRivalBodyTemplate(engine::World& world);

struct ResetPoints {
    engine::Transform* player = nullptr;
    engine::Transform* rival = nullptr;
    engine::Transform* ballForPlayer = nullptr;                // the ball's spot after the rival scored
    std::vector<engine::Ref<engine::Transform>> ballForRival;  // the spots after the player scored
};
ResetPoints BuildResetPoints(engine::World& world);

struct MatchCameraRig {
    engine::GameObject* player = nullptr;
    engine::GameObject* rival = nullptr;
    engine::GameObject* main = nullptr;  // tagged "MainCamera"
    engine::GameObject* post = nullptr;
    engine::GameObject* scorer = nullptr;
};
/// The five cameras in place; the main, post and scorer cameras start off.
MatchCameraRig BuildMatchCameraRig(engine::World& world);

}  // namespace game
