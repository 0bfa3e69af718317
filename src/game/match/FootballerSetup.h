#pragma once
// Applies the footballers' scene values (FootballerTuning) to the scene's objects: the Playfield
// builder calls these on the player's footballer, the rival template and the ball. Headless stand-ins
// for the stick and the animator are added only where the scene has none.
namespace engine {
class GameObject;
}

namespace game {

void SetUpPlayerFootballer(engine::GameObject& player);
/// The rival template (or a spawned rival): its own tuning, used as it is when no preset applies.
void SetUpRivalFootballer(engine::GameObject& rival);
void SetUpBall(engine::GameObject& ball);

}  // namespace game
