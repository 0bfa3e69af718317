/*
 * Creates the physical side of the training scene: pitch templates, one props group for each scene
 * of the catalogue, and the main camera. Solid shapes and visible meshes are made separately, so
 * colliders can be simpler or larger than what is seen. Pitches and groups are built under parents
 * already switched off, which keeps their bodies, triggers and cameras out of play until one is
 * activated. BuildPropsGroup picks the builder from the scene's exercise, and that builder turns
 * the catalogue's flat positions into world ones, with the second coordinate becoming z.
 */
#include "game/scenes/TrainingProps.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "game/animations/AutoMoveOnAxis.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/PitchVisuals.h"
#include "game/match/CameraMovement.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"
#include "game/scenes/PlayfieldPitch.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingShotProps.h"
#include "game/training/JuggleFootController.h"
#include "game/training/ObstacleCheckpoint.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using L = PlayfieldLayout;
namespace fieldNames = game::names::trainingField;

namespace {

// The collider keeps its default size and takes its dimensions from the object's scale. Nothing is
// drawn: a block is invisible, and what the player sees comes from elsewhere.
GameObject& Block(engine::World& w, std::string_view name, Transform* parent, const Vec3& pos,
                  const Vec3& scale) {
    GameObject& o = w.CreateGameObject(std::string(name), parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::BoxCollider>();
    return o;
}

GameObject& BuildPitch(engine::World& w, Transform& holder, std::string_view name) {
    GameObject& pitch = w.CreateGameObject(std::string(name), &holder);
    Transform& p = pitch.transform();
    // One unit thick and centred at -0.5, the ground has its top exactly at y = 0, the height that
    // the other props are measured from.
    Block(w, fieldNames::ground, &p, Vec3(0.f, -0.5f, 0.f),
          Vec3(2.f * L::halfLength + 6.f, 1.f, 2.f * L::halfWidth + 4.f));
    // Walls round the pitch keep a loose ball in play (the stands stand behind them).
    for (float s : {-1.f, 1.f}) {
        // Each long wall is one unit thick and centred half a unit outside the pitch, so its inner
        // face lies right on the edge. Centred at 4 and 8 high, it rises from the ground.
        Block(w, s < 0 ? "FrontWall" : "BackWall", &p, Vec3(0.f, 4.f, s * (L::halfWidth + 0.5f)),
              Vec3(2.f * L::halfLength + 6.f, 8.f, 1.f))
            .tag = names::tags::borderLines;
        // The end walls stand further out: their centre is 3.5 past the goal line, so the inner
        // face is 3 past it, just where the ground ends. That leaves room behind the line for the
        // goals.
        Block(w, s < 0 ? "LeftWall" : "RightWall", &p, Vec3(s * (L::halfLength + 3.5f), 4.f, 0.f),
              Vec3(1.f, 8.f, 2.f * L::halfWidth + 2.f))
            .tag = names::tags::borderLines;
    }
    BuildPitchVisuals(w, &p);
    return pitch;
}

// Callers keep the result in a static, so props of one kind share a single material for as long as
// the program runs. Changing its colour on one cone would change all the cones that use it.
std::shared_ptr<engine::Material> Paint(const char* name, engine::Vec4 colour) {
    auto m = std::make_shared<engine::Material>(name, engine::Shading::Lit);
    m->SetColor(colour);
    return m;
}

// Adds a mesh without a collider, so looks can change here without any effect on the physics.
void Visual(engine::World& w, Transform& parent, std::shared_ptr<engine::Mesh> mesh,
            const std::shared_ptr<engine::Material>& material, const Vec3& at) {
    GameObject& o = w.CreateGameObject("Visual", &parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterial = material;
}

/// A training cone standing on the ground: a light body with a solid box and a trigger round it.
GameObject& Cone(engine::World& w, Transform& group, std::string name, engine::Vec2 at, bool isMover) {
    static const auto orange = Paint("TrainingCone", engine::Vec4(1.f, 0.45f, 0.08f, 1.f));
    static const auto white = Paint("TrainingConeBand", engine::Vec4(0.95f, 0.95f, 0.95f, 1.f));
    static const auto blue = Paint("TrainingMover", engine::Vec4(0.15f, 0.45f, 1.f, 1.f));
    GameObject& cone = w.CreateGameObject(std::move(name), &group);
    // A hair above the grass, weightless until something comes near: a resting cone costs the physics
    // no contact with the ground, and its reach stays clear of the grass.
    cone.transform().SetLocalPosition(Vec3(at.x, 0.01f, at.y));
    auto& rb = cone.AddComponent<engine::Rigidbody>();
    rb.SetMass(1.5f);
    rb.SetUseGravity(false);
    // Movers are kinematic because a patrol drives them and a hit must not push them off their
    // path. The other cones are free bodies that can be knocked over.
    rb.SetIsKinematic(isMover);
    auto& solid = cone.AddComponent<engine::BoxCollider>();
    solid.SetSize(Vec3(0.5f, 0.8f, 0.5f));
    solid.SetCenter(Vec3(0.f, 0.4f, 0.f));
    auto& reach = cone.AddComponent<engine::BoxCollider>();
    // The trigger is larger than the solid box, so a touch is noticed before the bodies meet.
    // Centred at 0.75 and 1.4 high, its lower edge is at 0.05, or 0.06 above the ground with the
    // cone's lift.
    reach.SetIsTrigger(true);
    reach.SetSize(Vec3(0.9f, 1.4f, 0.9f));
    reach.SetCenter(Vec3(0.f, 0.75f, 0.f));
    Visual(w, cone.transform(), engine::shapes::Cone(0.3f, 0.85f), isMover ? blue : orange,
           Vec3(0.f, 0.43f, 0.f));
    Visual(w, cone.transform(), engine::shapes::Cylinder(0.2f, 0.12f), white, Vec3(0.f, 0.45f, 0.f));
    Visual(w, cone.transform(), engine::shapes::Box(Vec3(0.7f, 0.05f, 0.7f)), isMover ? blue : orange,
           Vec3(0.f, 0.025f, 0.f));
    auto& oc = cone.AddComponent<ObstacleCheckpoint>();
    oc.obstacle = true;
    // Pairs with the gravity switched off above: without this flag a struck cone would have
    // nothing here to make it fall.
    oc.enableGravityOnCollision = true;
    return cone;
}

/// A gate: a thin trigger across the path between two poles, with a stripe on the grass.
GameObject& Gate(engine::World& w, Transform& group, int index, const ConeGate& g, bool isFinal) {
    static const auto pole = Paint("TrainingGatePole", engine::Vec4(1.f, 0.85f, 0.15f, 1.f));
    static const auto finish = Paint("TrainingGateFinish", engine::Vec4(0.2f, 0.85f, 0.35f, 1.f));
    static const auto stripe = Paint("TrainingGateStripe", engine::Vec4(1.f, 1.f, 1.f, 1.f));
    GameObject& gate =
        w.CreateGameObject(std::string(fieldNames::gatePrefix) + std::to_string(index), &group);
    // Keeps rays from stopping at the gate's trigger, which fills the path though nothing visible
    // is there.
    gate.layer = engine::Layers::kIgnoreRaycast;
    gate.transform().SetLocalPosition(Vec3(g.position.x, 0.f, g.position.y));
    // The width runs along the gate's own x axis. At yaw 0 it is crossed along z; at yaw 90 it
    // spans z and is crossed along x.
    gate.transform().SetLocalEulerAngles(Vec3(0.f, g.yaw, 0.f));
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vec3(g.width, 2.4f, 0.5f));
    box.SetCenter(Vec3(0.f, 1.2f, 0.f));
    // The sides are halves, so a gate 4 wide has its poles at -2 and 2, level with the ends of the
    // trigger.
    for (float side : {-0.5f, 0.5f})
        Visual(w, gate.transform(), engine::shapes::Cylinder(0.06f, 1.6f), isFinal ? finish : pole,
               Vec3(side * g.width, 0.8f, 0.f));
    // The stripe is 0.02 high and centred at 0.012, so its underside is 0.002 above the ground and
    // does not flicker against the grass.
    Visual(w, gate.transform(), engine::shapes::Box(Vec3(g.width, 0.02f, 0.12f)), isFinal ? finish : stripe,
           Vec3(0.f, 0.012f, 0.f));
    auto& oc = gate.AddComponent<ObstacleCheckpoint>();
    oc.checkpoint = true;
    oc.checkpointIndex = index;
    oc.finalAction = isFinal;
    return gate;
}

/// The cone course: the footballer and the ball at their starts, the cones, the gates, the movers.
void BuildConeCourse(engine::World& w, Transform& group, const TrainingSceneDefinition& scene) {
    // The footballer starts turned 90 degrees, facing along +x. The ball starts at the height of
    // its radius, so it rests on the ground instead of dropping onto it or overlapping it.
    BuildPlayerFootballerAt(w, &group, fieldNames::player,
                            Vec3(scene.playerStart.x, 1.5f, scene.playerStart.y), 90.f);
    BuildBallAt(w, &group, Vec3(scene.ballStart.x, L::ballRadius, scene.ballStart.y));
    for (std::size_t i = 0; i < scene.cones.size(); ++i)
        Cone(w, group, std::string(fieldNames::conePrefix) + std::to_string(i), scene.cones[i], false);
    for (std::size_t i = 0; i < scene.gates.size(); ++i)
        Gate(w, group, int(i), scene.gates[i], i + 1 == scene.gates.size());
    for (std::size_t i = 0; i < scene.movers.size(); ++i) {
        const ConeMover& m = scene.movers[i];
        GameObject& cone =
            Cone(w, group, std::string(fieldNames::moverPrefix) + std::to_string(i), m.position, true);
        auto& patrol = cone.AddComponent<AutoMoveOnAxis>();
        (m.alongX ? patrol.xAxis : patrol.zAxis) = true;
        patrol.minPoint = m.minPoint;
        patrol.maxPoint = m.maxPoint;
        patrol.sideToSideDuration = m.seconds;
    }
}

/// The juggling stage, seen from −x: the ball above the foot in the plane x = 0, the barefoot figure
/// behind them, the camera, the body guide, the fail volumes at the sides and where words appear.
void BuildJuggleStage(engine::World& w, Transform& group, const TrainingSceneDefinition& scene) {
    static const auto sole = Paint("JuggleFoot", engine::Vec4(0.93f, 0.76f, 0.62f, 1.f));
    GameObject& cam = w.CreateGameObject(std::string(fieldNames::juggleCamera), &group);
    // The camera stands 5.5 in front of the plane of play and looks along +x, tilted 4 degrees
    // down. Its line of sight drops about 0.38 on the way and meets the plane near y = 1.1.
    cam.transform().SetLocalPosition(Vec3(-5.5f, 1.5f, 0.f));
    cam.transform().SetLocalEulerAngles(Vec3(4.f, 90.f, 0.f));
    auto& lens = cam.AddComponent<engine::Camera>();
    lens.fieldOfView = 48.f;
    // A depth above the main camera's default makes this view draw later, so it covers that one
    // while the group is active.
    lens.depth = 5.f;
    lens.cullingMask &= ~engine::Layers::MaskOf(engine::Layers::kUI);
    cam.AddComponent<engine::AudioListener>();

    GameObject& ball = w.CreateGameObject(std::string(fieldNames::ball), &group);
    ball.tag = names::tags::ball;
    ball.transform().SetLocalPosition(Vec3(0.f, 2.6f, 0.f));
    auto& rb = ball.AddComponent<engine::Rigidbody>();
    rb.SetMass(0.45f);
    rb.SetDrag(0.05f);
    // Freezing x holds the ball in the plane of the foot. Otherwise an uneven bounce could send it
    // towards or away from the camera, where the foot cannot follow.
    rb.SetConstraints(engine::kFreezePositionX);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    sphere.SetMaterial({0.5f, scene.ballBounciness});
    ball.AddComponent<engine::AudioSource>();
    // The radius repeats the collider's 0.25; the two must change together or the ball will seem
    // to bounce off air.
    BuildBallVisual(w, &ball.transform(), BallLook{}, 0.25f);
    ball.AddComponent<JuggleBall>();

    GameObject& guide = w.CreateGameObject(std::string(fieldNames::bodyGuide), &group);
    guide.transform().SetLocalPosition(Vec3(30.f, 0.6f, 0.f));
    GameObject& foot = w.CreateGameObject(std::string(fieldNames::foot), &group);
    foot.transform().SetLocalPosition(Vec3(0.f, 0.3f, 0.f));
    auto& footBody = foot.AddComponent<engine::Rigidbody>();
    // The controller moves the foot, so it is kinematic: it strikes the ball but is not pushed
    // back by it.
    footBody.SetIsKinematic(true);
    footBody.SetUseGravity(false);
    auto& plate = foot.AddComponent<engine::BoxCollider>();
    // The plate's depth along z is twice the catalogue's radius, so 0.4 gives 0.8. Since z runs
    // across this camera's view, that value sets how hard the ball is to reach. The mesh below
    // repeats the same dimensions.
    plate.SetSize(Vec3(0.6f, 0.16f, 2.f * scene.footRadius));
    plate.SetMaterial({0.6f, 0.3f});
    Visual(w, foot.transform(), engine::shapes::RoundedBox(Vec3(0.6f, 0.16f, 2.f * scene.footRadius), 0.07f),
           sole, Vec3(0.f));
    auto& controller = foot.AddComponent<JuggleFootController>();
    controller.cam = &lens;
    // The 5.5 equals the camera's distance from the plane x = 0. Moving the camera means changing
    // both numbers.
    controller.cameraZOffset = Vec3(0.f, 0.f, 5.5f);
    controller.bodyGuide = &guide.transform();

    FootballerParams look;
    look.name = fieldNames::figure;
    // The figure is only for show, so it carries no tag that would let a search take it for the
    // player.
    look.tag = names::tags::untagged;
    GameObject& figure = BuildFootballer(w, Outfit{}, look, &group);
    // Standing at x = 1.1 puts the figure beyond the foot as the camera sees it, and the turn of
    // -90 makes it face the camera.
    figure.transform().SetLocalPosition(Vec3(1.1f, 0.f, 0.35f));
    figure.transform().SetLocalEulerAngles(Vec3(0.f, -90.f, 0.f));

    for (float side : {-1.f, 1.f}) {
        GameObject& fail =
            Block(w, fieldNames::failDetector, &group, Vec3(0.f, 3.f, side * 4.2f), Vec3(4.f, 12.f, 1.f));
        // Block makes solid colliders, so the box is turned into a trigger for the ball to pass
        // into. Centred 4.2 out and one unit thick, its inner face is 3.7 from the middle; it
        // spans y from -3 to 9, so high balls are caught too.
        fail.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        fail.tag = names::tags::failDetector;
        fail.layer = engine::Layers::kIgnoreRaycast;
    }
    w.CreateGameObject(std::string(fieldNames::wordSpawn), &group)
        .transform()
        .SetLocalPosition(Vec3(0.f, 3.3f, 0.f));
}

}  // namespace

TrainingPitches BuildTrainingPitches(engine::World& w) {
    TrainingPitches out;
    out.holder = &w.CreateGameObject(std::string(fieldNames::fieldTemplates));
    // Switched off before the pitches are added, so none is ever live as a template. They all lie
    // at the same place and would otherwise overlap.
    out.holder->SetActive(false);
    for (std::string_view name : TrainingCatalogue::kPitches)
        out.pitches.push_back(&BuildPitch(w, out.holder->transform(), name));
    ApplyPitchEnvironment(engine::RenderScene::For(w).environment);
    return out;
}

// Groups share one origin, so only one should be active at a time. Switching this one off before
// filling it keeps its bodies from moving and its camera from drawing while the rest is built.
GameObject& BuildPropsGroup(engine::World& w, Transform& holder, const TrainingSceneDefinition& scene) {
    GameObject& group = w.CreateGameObject(std::string(fieldNames::scenePrefix) + scene.id, &holder);
    group.SetActive(false);
    switch (scene.exercise) {
        case TrainingType::coneSkip:
            BuildConeCourse(w, group.transform(), scene);
            break;
        case TrainingType::juggle:
            BuildJuggleStage(w, group.transform(), scene);
            break;
        // The four shooting and passing exercises share one builder, which receives the whole
        // definition. There is no default case, so a new exercise type needs its own entry or its
        // group stays empty.
        case TrainingType::longShot:
        case TrainingType::movingLongshot:
        case TrainingType::defendedLongshot:
        case TrainingType::passing:
            BuildShotProps(w, group.transform(), scene);
            break;
    }
    return group;
}

GameObject& BuildScenesHolder(engine::World& w, const TrainingCatalogue& catalogue) {
    GameObject& holder = w.CreateGameObject(std::string(fieldNames::scenesHolder));
    for (const TrainingSceneDefinition& scene : catalogue.Scenes())
        BuildPropsGroup(w, holder.transform(), scene);
    return holder;
}

GameObject& BuildTrainingCamera(engine::World& w) {
    GameObject& cam = w.CreateGameObject(std::string(fieldNames::mainCamera));
    cam.tag = names::tags::mainCamera;
    auto& lens = cam.AddComponent<engine::Camera>();
    lens.fieldOfView = 50.f;
    lens.cullingMask &= ~engine::Layers::MaskOf(engine::Layers::kUI);
    auto& follow = cam.AddComponent<CameraMovement>();
    // The camera is put at its goal at once, so the first frame does not show it travelling there
    // from the origin. The follow component has to be added first, because it works out that
    // position.
    cam.transform().SetPosition(follow.GoalPosition());
    cam.transform().SetRotation(engine::math::Euler(57.f, 0.f, 0.f));
    cam.AddComponent<engine::AudioListener>();
    return cam;
}

}  // namespace game
