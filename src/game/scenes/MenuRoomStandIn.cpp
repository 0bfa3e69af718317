/*
 * Builds a simple room from primitive meshes, with its camera and directional light, and
 * separately puts a footballer and a ball into a world. In the room builder, each piece of
 * geometry goes through one helper that creates an object under the room's root, places it and
 * gives it a renderer. The two builders share no state: the footballer stands wherever the
 * caller's position says, so the caller has to choose one that matches the floor.
 */
#include "game/scenes/MenuRoomStandIn.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"

namespace game {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::World;

namespace {

// The room's pieces take their heights as offsets from this, so changing it moves walls, rug and
// goal together. The camera's height is absolute and does not follow.
constexpr float kFloorY = -1.77f;

// Takes 0xRRGGBB and gives channels from 0 to 1 with full alpha: 0x2B3A8C becomes 43, 58 and 140
// over 255, about 0.17, 0.23 and 0.55.
constexpr Vec4 Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, 1.f};
}

std::shared_ptr<engine::Material> Paint(const std::string& name, const Vec4& colour) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(colour);
    return m;
}

GameObject& Solid(World& world, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, const Vec3& position, engine::Transform* parent = nullptr,
                  const Vec3& euler = Vec3(0.f)) {
    GameObject& go = world.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterial = std::move(material);
    return go;
}

}  // namespace

void BuildMenuRoomStandIn(World& world) {
    namespace shapes = engine::shapes;
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    // The position has to be set before LookAt, which aims from where the camera stands at that
    // moment.
    cam.transform().SetPosition({-0.5f, 1.6f, -7.6f});
    cam.transform().LookAt({-0.1f, -0.3f, 0.f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = Hex(0x2B3A8C);

    GameObject& sun = world.CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles({48.f, -35.f, 0.f});
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 1.05f;
    light.shadowStrength = 0.45f;
    light.shadowDistance = 12.f;

    GameObject& room = world.CreateGameObject("MenuRoom");
    engine::Transform* r = &room.transform();
    Solid(world, "Floor", shapes::Plane({30.f, 30.f}), Paint("menuFloor", Hex(0xC9875A)), {0.f, kFloorY, 4.f}, r);
    // Boxes are placed by their centre, so half the height is added to the floor: 12 tall at +6
    // rests exactly on it.
    Solid(world, "BackWall", shapes::Box({30.f, 12.f, 0.4f}), Paint("menuWall", Hex(0x3C56C4)),
          {0.f, kFloorY + 6.f, 6.5f}, r);
    Solid(world, "Skirting", shapes::Box({30.f, 0.5f, 0.5f}), Paint("menuSkirting", Hex(0x1D2F6F)),
          {0.f, kFloorY + 0.25f, 6.2f}, r);
    Solid(world, "LeftWall", shapes::Box({0.4f, 12.f, 20.f}), Paint("menuSideWall", Hex(0x4766D6)),
          {-9.f, kFloorY + 6.f, 0.f}, r);
    Solid(world, "RightWall", shapes::Box({0.4f, 12.f, 20.f}), Paint("menuSideWall2", Hex(0x4766D6)),
          {9.f, kFloorY + 6.f, 0.f}, r);
    // A pitch-green rug with a white centre circle under the footballer.
    Solid(world, "Rug", shapes::Cylinder(2.6f, 0.04f, 48), Paint("menuRug", Hex(0x2FB35A)),
          {1.5f, kFloorY + 0.02f, -0.4f}, r);
    // The rug's top is 0.04 above the floor and the ring is centred there, so its upper half shows
    // above the rug.
    Solid(world, "RugLine", shapes::Torus(2.1f, 0.05f), Paint("menuRugLine", Hex(0xF4F1E8)),
          {1.5f, kFloorY + 0.04f, -0.4f}, r);
    // A small goal against the back wall.
    auto post = Paint("menuGoalPost", Hex(0xF4F1E8));
    Solid(world, "GoalPostL", shapes::Cylinder(0.08f, 2.2f), post, {2.4f, kFloorY + 1.1f, 5.2f}, r);
    Solid(world, "GoalPostR", shapes::Cylinder(0.08f, 2.2f), post, {6.4f, kFloorY + 1.1f, 5.2f}, r);
    // Turned 90 degrees about z to lie along x. The posts stand 4 apart and the bar is 4.1 long,
    // so it passes each post's axis by 0.05.
    Solid(world, "GoalBar", shapes::Cylinder(0.08f, 4.1f), post, {4.4f, kFloorY + 2.2f, 5.2f}, r, {0.f, 0.f, 90.f});
    Solid(world, "GoalNet", shapes::Box({4.f, 2.1f, 0.05f}), Paint("menuGoalNet", Hex(0xC9D3E6)),
          {4.4f, kFloorY + 1.05f, 5.9f}, r);
}

GameObject& BuildMenuFootballer(World& world, const Vec3& position, float yaw) {
    FootballerParams look;
    look.name = "MenuPlayer";
    look.tag = "Untagged";
    look.height = 3.7f;
    GameObject& footballer = BuildFootballer(world, Outfit{}, look);
    footballer.transform().SetPosition(position);
    footballer.transform().SetEulerAngles({0.f, yaw, 0.f});
    // A ball at the footballer's feet, a little ahead and to its side.
    GameObject& ball = world.CreateGameObject("MenuBall");
    // The yaw must already be set, because the offset is rotated by it. The offset's height equals
    // the ball's radius, so the ball rests level with position.
    ball.transform().SetPosition(position + footballer.transform().TransformDirection({-1.15f, 0.45f, 0.45f}));
    BuildBallVisual(world, &ball.transform(), BallLook{}, 0.45f);
    return footballer;
}

}  // namespace game
