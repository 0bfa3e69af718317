#pragma once
// The 3D side of the menu scene: the menu room with its light, the menu camera with its authored
// places, the player's footballer standing on the room's stage, and the room's interface root.
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"

namespace game {

class MainSceneCameraController;

struct MenuStage {
    engine::GameObject* place = nullptr;       // "MenuPlace", the room
    engine::GameObject* footballer = nullptr;  // "MenuPlayer"
    engine::Camera* camera = nullptr;          // "Main Camera", tagged "MainCamera"
    MainSceneCameraController* glide = nullptr;
    engine::Transform* canvas3D = nullptr;  // "Canvas3D": a world canvas filling the camera's main view
    engine::Transform* faces = nullptr;     // "Canvas3DHud": the screen canvas of the room screens' 2D faces
};

/// The room centred on the footballer at position, turned to yaw degrees, and the camera framing it
/// on the right of the screen, leaving the left to the interface.
MenuStage BuildMenuStage(engine::World& world, const engine::Vec3& position, float yaw);

}  // namespace game
