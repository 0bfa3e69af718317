#include "game/match/EngineAdapters.h"

#include "engine/input/InputSystem.h"

namespace game {

void EngineClipPlayer::PlayClip(std::string_view clip) {
    if (!player) return;
    // If the named clip cannot be played, the player's default Play is used.
    if (!player->Play(clip)) player->Play();
}

void UseWorldInputAxes(engine::World& world) {
    // The reader captures the world by reference, so the world must outlive it.
    InputAxes::SetReader(
        [&world](std::string_view axis) { return engine::InputSystem::Of(world).GetAxisRaw(axis); });
}

}  // namespace game
