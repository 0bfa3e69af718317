#include "game/scenes/MenuStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/ui/UiFactory.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/MenuLook.h"
#include "game/menus/MainSceneCameraController.h"
#include "game/names/MainNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// The camera's places in the room's own space (the footballer at the origin facing -z, the camera on
// the -z side looking +z) and how far it looks down for the season map.
constexpr Vec3 kMainOffset{-1.25f, 0.1f, -1.1f};  // from the room's framing pose
constexpr Vec3 kLeftSide{-1.95f, 1.5f, -4.3f};
constexpr Vec3 kBehindPlayer{0.f, 1.75f, -1.4f};  // up to the stage, where the footballer stood
constexpr Vec3 kInFrontOfGoal{-0.6f, 1.2f, -3.1f};
constexpr float kDownwardPitch = 32.f;
constexpr float kCanvas3DDistance = 2.5f;

void AddGlide(MenuStage& stage, const engine::Transform& room) {
    engine::Transform& cam = stage.camera->transform();
    auto& glide = cam.gameObject().AddComponent<MainSceneCameraController>();
    glide.mainPos = cam.position();
    glide.leftSidePos = room.TransformPoint(kLeftSide);
    glide.behindPlayer = room.TransformPoint(kBehindPlayer);
    glide.inFrontOfGoal = room.TransformPoint(kInFrontOfGoal);
    glide.mainRotation = cam.eulerAngles();
    glide.downwardRotation = glide.mainRotation + Vec3(kDownwardPitch, 0.f, 0.f);
    glide.desiredPos = glide.mainPos;
    stage.glide = &glide;
}

/// The world canvas of the room's screens, facing the camera and filling its main view at a
/// distance, so its canvas units read like the screen's; pointers reach it through the camera.
void AddRoomCanvases(engine::World& world, MenuStage& stage) {
    engine::Canvas& canvas3D =
        engine::CreateUiCanvas(world, std::string(names::main::canvas3D), engine::RenderMode::WorldSpace);
    engine::Transform& cam = stage.camera->transform();
    const float height =
        2.f * kCanvas3DDistance * std::tan(stage.camera->fieldOfView * 0.5f * engine::math::kDeg2Rad);
    constexpr engine::Vec2 kUnits{1920.f, 1080.f};
    if (auto* r = canvas3D.rectTransform()) r->SetSizeDelta(kUnits);
    canvas3D.transform().SetPosition(cam.position() + cam.forward() * kCanvas3DDistance);
    canvas3D.transform().SetRotation(cam.rotation());
    canvas3D.transform().SetLocalScale(Vec3(height / kUnits.y));
    canvas3D.screenPointToRay = [camera = engine::Ref<engine::Camera>(stage.camera)](
                                    engine::Vec2 screen, Vec3& origin, Vec3& direction) {
        if (!camera) return false;
        const engine::Vec2 size = camera->PixelSize();
        // Pointer points come with y up; the camera's with y down.
        const Vec3 far = camera->ScreenToWorldPoint({screen.x, size.y - screen.y, 10.f});
        origin = camera->transform().position();
        direction = glm::normalize(far - origin);
        return true;
    };
    stage.canvas3D = &canvas3D.transform();
    // The faces draw under the main canvas, so its dialogs and the fader cover them.
    engine::Canvas& faces = engine::CreateUiCanvas(world, std::string(names::main::canvas3DHud));
    faces.sortingOrder = -1;
    stage.faces = &faces.transform();
}

}  // namespace

MenuStage BuildMenuStage(engine::World& world, const Vec3& position, float yaw) {
    MenuStage stage;
    // The room faces -z in its own space; the footballer faces the camera, so the room turns with it.
    GameObject& place = world.CreateGameObject(std::string(names::main::menuPlace));
    stage.place = &place;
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
    cam.transform().SetPosition(place.transform().TransformPoint(pose.position + kMainOffset));
    cam.transform().SetRotation(place.transform().rotation() * engine::math::Euler(pose.euler));
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = pose.fieldOfView;
    stage.camera = &camera;
    AddGlide(stage, place.transform());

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
    stage.footballer = &footballer;
    AddRoomCanvases(world, stage);
    return stage;
}

}  // namespace game
