#include "game/scenes/MenuStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/MenuLook.h"
#include "game/names/MainNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

GameObject& BuildMenuStage(engine::World& world, const Vec3& position, float yaw) {
    // The room faces -z in its own space; the footballer faces the camera, so the room turns with it.
    GameObject& place = world.CreateGameObject(std::string(names::main::menuPlace));
    place.transform().SetPosition(position);
    place.transform().SetEulerAngles({0.f, yaw + 180.f, 0.f});
    GameObject& room = BuildMenuRoom(world, &place.transform());
    // Light from over the camera's left shoulder onto the footballer's front, shadows around it.
    if (engine::Transform* sun = room.transform().Find(names::main::menuLight)) {
        sun->SetEulerAngles({45.f, yaw + 180.f + 35.f, 0.f});
        if (auto* light = sun->gameObject().GetComponent<engine::Light>()) light->shadowCentre = position;
    }

    // The room's own pose, moved to the left so the footballer stands right of the screen's centre.
    const MenuCameraPose pose;
    GameObject& cam = world.CreateGameObject(std::string(names::main::mainCamera));
    cam.tag = names::tags::mainCamera;
    cam.transform().SetPosition(place.transform().TransformPoint(pose.position + Vec3(-1.25f, 0.1f, -1.1f)));
    cam.transform().SetRotation(place.transform().rotation() * engine::math::Euler(pose.euler));
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = pose.fieldOfView;

    FootballerParams look;
    look.name = names::main::menuPlayer;
    look.tag = names::tags::untagged;
    GameObject& footballer = BuildFootballer(world, Outfit{}, look);
    footballer.transform().SetPosition(position);
    footballer.transform().SetEulerAngles({0.f, yaw, 0.f});
    // A ball on the stage beside the footballer.
    GameObject& ball = world.CreateGameObject(std::string(names::main::menuBall));
    ball.transform().SetPosition(position + footballer.transform().TransformDirection({-0.7f, 0.2f, 0.3f}));
    BuildBallVisual(world, &ball.transform(), BallLook{}, 0.2f);
    return footballer;
}

}  // namespace game
