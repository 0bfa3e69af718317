/*
 * Assembles the actors of one training scene under a single group transform. BuildShotProps runs
 * the steps in order: the goal comes first because its back net is handed to the ball's builder,
 * then the footballer and ball, then the extras the exercise calls for, and last the defenders,
 * which may need the ball as their target. Positions are local to the parent, and a Vec2 from the
 * scene definition maps its y to the pitch's z. Sensors and area volumes are trigger boxes on the
 * ignore-raycast layer, while the nets are solid colliders.
 */
#include "game/scenes/TrainingShotProps.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/UiFactory.h"
#include "game/content/Footballer.h"
#include "game/match/BallController.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/FootballerTuning.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingPropsNames.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/PlayfieldPitch.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/training/AITrainingAgent.h"
#include "game/training/AITrainingFoot.h"
#include "game/training/TrainingGoalAssist.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using L = PlayfieldLayout;
namespace props = names::trainingProps;

namespace {

// pos is local to parent, so a nested prop is placed in its parent's frame and moves along with
// it.
GameObject& PropsObject(engine::World& w, std::string_view name, Transform& parent, const Vec3& pos) {
    GameObject& o = w.CreateGameObject(std::string(name), &parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

// Each call makes a new material, so callers that want several meshes to share one must keep the
// returned pointer, as BuildPropsArea does for its poles and flags.
std::shared_ptr<engine::Material> PropsPaint(const char* name, const Vec4& c) {
    auto m = std::make_shared<engine::Material>(name, engine::Shading::Lit);
    m->SetColor(c);
    return m;
}

/// A trigger volume that casts and the footballers' probes pass through.
engine::BoxCollider& PropsVolume(engine::World& w, std::string_view name, Transform& parent,
                                 const Vec3& centre, const Vec3& size) {
    GameObject& o = PropsObject(w, name, parent, centre);
    o.layer = engine::Layers::kIgnoreRaycast;
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

/// An area volume with a small flag at each corner, so the player sees where the spots are drawn.
void BuildPropsArea(engine::World& w, Transform& group, std::string_view name, const TrainingArea& a,
                    const Vec4& color) {
    // Taking the absolute size lets min and max come in either order. With min (10, -5) and max
    // (20, 5) the centre is (15, 0) and the size (10, 10), so the volume is 10 x 2 x 10, centred
    // at y = 1 and thus standing on the ground.
    const Vec2 c = (a.min + a.max) * 0.5f, s = a.max - a.min;
    (void)PropsVolume(w, name, group, Vec3(c.x, 1.f, c.y), Vec3(std::abs(s.x), 2.f, std::abs(s.y)));
    // The two meshes are built on the first call and shared by later areas. The material cannot be
    // static in the same way, because its colour is an argument.
    static const auto pole = engine::shapes::Cylinder(0.05f, 1.2f, 8);
    static const auto flag = engine::shapes::Box(Vec3(0.02f, 0.3f, 0.45f));
    const auto material = PropsPaint("AreaMarkerPaint", color);
    // The two given corners plus the two mixed ones make the rectangle. The height 0.6 is half the
    // pole's 1.2, which puts its foot at y = 0.
    for (const Vec2 corner : {a.min, a.max, Vec2(a.min.x, a.max.y), Vec2(a.max.x, a.min.y)}) {
        GameObject& m = PropsObject(w, props::areaMarker, group, Vec3(corner.x, 0.6f, corner.y));
        auto& r = m.AddComponent<engine::MeshRenderer>();
        r.mesh = pole;
        r.sharedMaterial = material;
        // Relative to the pole's middle, a 0.3 high flag at 0.45 ends at 0.6, level with the
        // pole's top. The 0.23 offset is about half the flag's 0.45 length, so it hangs to one
        // side of the pole.
        GameObject& cloth = PropsObject(w, props::areaMarker, m.transform(), Vec3(0.f, 0.45f, 0.23f));
        auto& cr = cloth.AddComponent<engine::MeshRenderer>();
        cr.mesh = flag;
        cr.sharedMaterial = material;
    }
}

/// The goal at +x (the pitch draws it): nets as solid blocks and the sensor in the mouth. The
/// sensor sits behind the line, so a ball is in when it touches it. Returns the back net.
GameObject& BuildPropsGoal(engine::World& w, Transform& group) {
    // The root sits on the goal line at ground level, so a positive local x below means behind the
    // line.
    GameObject& root = PropsObject(w, props::goal, group, Vec3(L::halfLength, 0.f, 0.f));
    // Centre of the goal's inner space; the net blocks are set half a dimension away from it.
    GameObject& box =
        PropsObject(w, props::goalBox, root.transform(), Vec3(L::goalDepth / 2.f, L::goalHeight / 2.f, 0.f));
    auto block = [&](const Vec3& pos, const Vec3& size) -> GameObject& {
        GameObject& o = PropsObject(w, "Net", box.transform(), pos);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    };
    // Half the depth from the box's centre, which is itself half the depth behind the line, puts
    // this net a full goalDepth back.
    GameObject& back = block(Vec3(L::goalDepth / 2.f, 0.f, 0.f), Vec3(0.1f, L::goalHeight, L::goalWidth));
    // Two sides and a roof follow. The mouth gets no block, so that the ball can enter.
    block(Vec3(0.f, 0.f, L::goalWidth / 2.f), Vec3(L::goalDepth, L::goalHeight, 0.05f));
    block(Vec3(0.f, 0.f, -L::goalWidth / 2.f), Vec3(L::goalDepth, L::goalHeight, 0.05f));
    block(Vec3(0.f, L::goalHeight / 2.f, 0.f), Vec3(L::goalDepth, 0.1f, L::goalWidth));
    constexpr float depth = 0.8f;
    // The sensor's front face is its centre less depth / 2, which leaves two ball radii behind the
    // line. A ball rolling in first touches it when its centre is one radius past the line, that
    // is, when the whole ball has crossed.
    engine::BoxCollider& sensor =
        PropsVolume(w, props::goalSensor, root.transform(),
                    Vec3(2.f * L::ballRadius + depth / 2.f, L::goalHeight / 2.f, 0.f),
                    Vec3(depth, L::goalHeight, L::goalWidth - 0.1f));
    sensor.gameObject().AddComponent<TrainingGoalAssist>();
    return back;
}

// The footballer must be placed and turned before the ball, whose spot is worked out from the
// footballer's forward direction.
void BuildFootballerAndBall(engine::World& w, Transform& group, Vec2 start, GameObject& goalBack) {
    PlayerController& pc = BuildPlayerFootballer(w);
    pc.transform().SetParent(&group, false);
    pc.transform().SetLocalPosition(Vec3(start.x, 1.5f, start.y));
    // A yaw of 90 degrees faces +x, towards the goal.
    pc.transform().SetLocalRotation(engine::math::Euler(0.f, 90.f, 0.f));

    // Just the rival goal's back net is filled in; the other fields of Pitch keep their defaults.
    Pitch pitch;
    pitch.rivalGoal.back = &goalBack;
    const MatchBall ball = BuildBall(w, pitch);
    ball.object->transform().SetParent(&group, false);
    const engine::Vec3 f = pc.transform().forward();
    // One unit ahead of the footballer, resting on the ground. For a start of (10, 0) facing +x,
    // that is x = 11. The world-space forward is added to a local position, so this relies on the
    // group not being rotated.
    ball.object->transform().SetLocalPosition(Vec3(start.x + f.x, L::ballRadius, start.y + f.z));
    // No slow motion in a training (its time-outs run on real time), and no referee's drop.
    ball.controller->aiGoal = nullptr;
    ball.controller->maxUntouchedSeconds = 0.f;
}

/// The stick's two long sides, at the pitch's edges.
void BuildSides(engine::World& w, Transform& group) {
    (void)PropsObject(w, props::upside, group, Vec3(0.f, 0.f, L::halfWidth));
    (void)PropsObject(w, props::downside, group, Vec3(0.f, 0.f, -L::halfWidth));
}

/// A bar over the footballer's head on a small world canvas, tilted towards the match camera; its
/// child "Fill" empties as the run-up's time runs out.
void BuildTimeBar(engine::World& w, Transform& group) {
    engine::Canvas& canvas =
        engine::CreateUiCanvas(w, std::string(props::timeBar), engine::RenderMode::WorldSpace);
    canvas.transform().SetParent(&group, false);
    engine::RectTransform& rect = *canvas.rectTransform();
    rect.SetSizeDelta(Vec2(200.f, 28.f));
    // Scales canvas units down to world units: 200 x 28 becomes 2 x 0.28.
    rect.SetLocalScale(Vec3(0.01f));
    rect.SetLocalRotation(engine::math::Euler(55.f, 0.f, 0.f));
    (void)engine::CreateUiImage(w, "Back", rect, Vec2(200.f, 28.f),
                                engine::Color(0.08f, 0.08f, 0.08f, 0.85f));
    // 8 units smaller than the back image both ways, which leaves a border of 4 on each side.
    engine::Image& fill = engine::CreateUiImage(w, std::string(props::fill), rect, Vec2(192.f, 20.f),
                                                engine::Color(1.f, 0.78f, 0.16f, 1.f));
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    // Hidden until something activates the canvas object.
    canvas.gameObject().SetActive(false);
}

/// A still figure with a sensor around it that takes a pass.
void BuildReceiver(engine::World& w, Transform& group, const TrainingArea& area) {
    FootballerParams look = MatchFigureParams(false);
    look.name = props::passPlayer;
    look.tag = "Untagged";
    // The root is placed at y = 0 below, unlike the player's and the defenders' roots at 1.5.
    look.rootHeight = 0.f;
    // The same yellow as the pass area's flags in BuildShotProps; change both together.
    look.ringColor = Vec4(1.f, 0.85f, 0.2f, 1.f);
    GameObject& receiver = BuildFootballer(w, DefaultPlayerOutfit(), look, &group);
    const Vec2 c = (area.min + area.max) * 0.5f;
    receiver.transform().SetLocalPosition(Vec3(c.x, 0.f, c.y));
    // Reaches from the ground to 2.5 and 0.8 to each side of the receiver.
    engine::BoxCollider& sensor = PropsVolume(w, props::passSensor, receiver.transform(),
                                              Vec3(0.f, 1.25f, 0.f), Vec3(1.6f, 2.5f, 1.6f));
    sensor.gameObject().AddComponent<TrainingGoalAssist>();
}

/// A defender: a capsule body that runs by MovePosition, the rival's figure, and a foot sensor ahead.
AITrainingAgent& BuildDefender(engine::World& w, Transform& group, const TrainingDefender& d) {
    // The root is the capsule's centre: 1.5 is half its height of 3, so its lower end touches the
    // ground.
    GameObject& root = PropsObject(w, props::defender, group, Vec3(d.position.x, 1.5f, d.position.y));
    root.transform().SetLocalRotation(engine::math::Euler(0.f, -90.f, 0.f));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(FootballerTuning::bodyMass);
    // Keeps collisions from tipping the capsule over.
    body.SetConstraints(engine::kFreezeRotation);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.f);
    capsule.SetMaterial({FootballerTuning::bodyFriction, FootballerTuning::bodyBounciness});
    // Puts the sensor's centre 0.4 above the ground. With its radius of 0.45 it reaches 1.0 ahead,
    // beyond the capsule's own 0.5.
    GameObject& foot = PropsObject(w, props::defenderFoot, root.transform(), Vec3(0.f, -1.1f, 0.55f));
    foot.layer = engine::Layers::kIgnoreRaycast;
    auto& sensor = foot.AddComponent<engine::SphereCollider>();
    sensor.SetRadius(0.45f);
    sensor.SetIsTrigger(true);
    foot.AddComponent<AITrainingFoot>();
    FootballerParams look = MatchFigureParams(true);
    BuildFootballerOnto(w, root, DefaultRivalOutfit(), look);
    // The figure is looked up by name after BuildFootballerOnto has run. If no such child is found
    // the animator goes on the root, so agent.anim is set either way.
    Transform* figure = root.transform().Find("InGame Player");
    auto& anim = (figure ? figure->gameObject() : root).AddComponent<HeadlessFootballerAnimator>();
    auto& agent = root.AddComponent<AITrainingAgent>();
    agent.moveSpeed = d.moveSpeed;
    agent.animate = true;
    agent.anim = &anim;
    // The target is left to the caller, which knows the exercise.
    return agent;
}

}  // namespace

void BuildShotProps(engine::World& w, Transform& g, const TrainingSceneDefinition& scene) {
    GameObject& goalBack = BuildPropsGoal(w, g);
    BuildFootballerAndBall(w, g, scene.playerStart, goalBack);
    const Vec4 markerColor(1.f, 0.55f, 0.1f, 1.f);
    // defendedLongshot lands in the default branch: it gets no marked area, and its defenders come
    // from the loop at the end.
    switch (scene.exercise) {
        case TrainingType::longShot:
            BuildPropsArea(w, g, props::longshotArea, scene.area, markerColor);
            break;
        case TrainingType::movingLongshot:
            BuildPropsArea(w, g, props::spawnArea, scene.area, markerColor);
            BuildSides(w, g);
            BuildTimeBar(w, g);
            break;
        case TrainingType::passing:
            BuildPropsArea(w, g, props::playerArea, scene.area, markerColor);
            BuildPropsArea(w, g, props::passArea, scene.passArea, Vec4(1.f, 0.85f, 0.2f, 1.f));
            BuildReceiver(w, g, scene.passArea);
            break;
        default:
            break;
    }
    // Against the long shot the defenders chase the ball from the start; the passing exercise points
    // them at it itself.
    Transform* ballTarget = scene.exercise == TrainingType::defendedLongshot ? g.Find(props::ball) : nullptr;
    // The lookup of the ball by name relies on BuildFootballerAndBall having already put it under
    // the group. An empty defender list simply adds nothing.
    for (const TrainingDefender& d : scene.defenders) BuildDefender(w, g, d).target = ballTarget;
}

}  // namespace game
