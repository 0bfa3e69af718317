/*
 * Slows or restores the game by scaling the time scale and the fixed physics step by one factor,
 * which keeps the number of physics steps per real second unchanged.
 */
#include "game/match/GameSpeedControl.h"

#include "engine/core/GameObject.h"

namespace game {

void GameSpeedControl::Awake() { GameSpeedReset::Install(gameObject().world()); }

void GameSpeedControl::SlowMotionToScale(float scale) {
    engine::Time::SetTimeScale(scale);
    engine::Time::SetFixedDeltaTime(startFixedDeltaTime * scale);
}

void GameSpeedControl::NormalSpeed() { RegularSpeed(); }

void GameSpeedControl::RegularSpeed() {
    engine::Time::SetTimeScale(startTimeScale);
    engine::Time::SetFixedDeltaTime(startFixedDeltaTime);
}

void GameSpeedControl::SlowMotion() {
    SaveVars();
    engine::Time::SetTimeScale(slowTimeScale);
    engine::Time::SetFixedDeltaTime(startFixedDeltaTime * slowTimeScale);
}

void GameSpeedControl::SaveVars() { startFixedDeltaTime = engine::Time::kBaseFixedDeltaTime; }

void GameSpeedReset::OnBeforeSceneUnload() {
    engine::Time::SetTimeScale(1.f);
    engine::Time::SetFixedDeltaTime(engine::Time::kBaseFixedDeltaTime);
}

void GameSpeedReset::Install(engine::World& world) {
    if (!world.GetSubsystem<GameSpeedReset>()) world.AddSubsystem<GameSpeedReset>();
}

}  // namespace game
