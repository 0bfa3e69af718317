/*
 * Builds the physical side of a match: pitch, goals, walls, trigger volumes, ball, footballers,
 * reset points and camera places. BuildPitch comes first, since BuildBall needs the rival goal it
 * returns. The other builders depend only on the world and the values passed in. Positions share
 * one frame, with the centre spot at the origin, the ground at y = 0, the player's goal towards -x
 * and the rival's towards +x. Footballers are assembled in steps: body and figure, then any
 * controller and its anchors, then the shared setup call.
 */
#include "game/scenes/PlayfieldPitch.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/render/scene/TrailRenderer.h"
#include "game/content/BallLook.h"
#include "game/content/PitchVisuals.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/BallStopper.h"
#include "game/match/BallTrail.h"
#include "game/match/DefenseController.h"
#include "game/match/FootballerSetup.h"
#include "game/match/GoalController.h"
#include "game/match/GoalLineController.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/PlayfieldScene.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using L = PlayfieldLayout;
namespace playfieldNames = game::names::playfield;
namespace tags = game::names::tags;

namespace {

// Position and scale are local to parent, so under a scaled parent they are fractions of its size;
// with no parent they are world values.
GameObject& MakeObject(engine::World& w, std::string_view name, Transform* parent, const Vec3& pos,
                       const Vec3& scale = Vec3(1.f)) {
    GameObject& o = w.CreateGameObject(std::string(name), parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    return o;
}

/// A solid or trigger box whose size is its transform's scale.
GameObject& MakeBlock(engine::World& w, std::string_view name, Transform* parent, const Vec3& pos,
                      const Vec3& scale, bool trigger = false) {
    GameObject& o = MakeObject(w, name, parent, pos, scale);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(trigger);
    return o;
}

/// A trigger volume that casts and the footballers' probes pass through.
GameObject& MakeVolume(engine::World& w, std::string_view name, const Vec3& pos, const Vec3& scale) {
    GameObject& o = MakeBlock(w, name, nullptr, pos, scale, true);
    o.layer = engine::Layers::kIgnoreRaycast;
    return o;
}

// Works for any controller type with these three anchor fields. It copies them from the figure on
// root, so it has to run after BuildFootballerBody; without a figure the controller's fields stay
// as they were.
template <class C>
void TakeAnchors(C& controller, GameObject& root) {
    if (auto* figure = root.GetComponent<FootballerFigure>()) {
        controller.headAnchor = figure->headAnchor.get();
        controller.faceAnchor = figure->faceAnchor.get();
        controller.beardAnchor = figure->beardAnchor.get();
    }
}

// The root sits on the goal line at ground level and stays unscaled, so its direct children use
// world units. Only the box below carries the goal's size as its scale. Multiplying x by s mirrors
// one layout for both ends.
GoalParts MakeGoal(engine::World& w, bool left) {
    const float s = left ? -1.f : 1.f;  // outwards along x
    GameObject& root = MakeObject(w, left ? playfieldNames::leftGoal : playfieldNames::rightGoal, nullptr,
                                  Vec3(s * L::halfLength, 0.f, 0.f));
    // Centred half the depth behind the line and half the height up, so it fills the space from
    // the goal line to the back of the net.
    GameObject& box = MakeObject(w, playfieldNames::goalBox, &root.transform(),
                                 Vec3(s * L::goalDepth / 2.f, L::goalHeight / 2.f, 0.f),
                                 Vec3(L::goalDepth, L::goalHeight, L::goalWidth));
    auto& controller = box.AddComponent<GoalController>();
    // Nets in the box's unit space; only the back counts as the goal for aiming and slow motion.
    GameObject& back = MakeBlock(w, left ? playfieldNames::playerGoal : playfieldNames::rivalGoal,
                                 &box.transform(), Vec3(s * 0.45f, 0.f, 0.f), Vec3(0.1f, 1.f, 1.f));
    // In box units the back covers 0.40 to 0.50 of the depth outwards, the last tenth of the goal.
    // Its tag tells the two goals apart.
    back.tag = left ? tags::playerGoal : tags::rivalGoal;
    back.layer = L::goalLayer;
    MakeBlock(w, playfieldNames::sideNetUp, &box.transform(), Vec3(0.f, 0.f, 0.5f), Vec3(1.f, 1.f, 0.02f));
    MakeBlock(w, playfieldNames::sideNetDown, &box.transform(), Vec3(0.f, 0.f, -0.5f), Vec3(1.f, 1.f, 0.02f));
    MakeBlock(w, playfieldNames::roof, &box.transform(), Vec3(0.f, 0.5f, 0.f), Vec3(1.f, 0.04f, 1.f));
    // The trigger's inner face lies one ball width behind the line: the whole ball is over when it touches.
    constexpr float lineDepth = 0.4f;
    // Hangs from the unscaled root, not the box, because its depth is in world units. Its centre
    // is two radii plus 0.2 past the line and it reaches 0.2 each way, which puts the inner face
    // at exactly two radii.
    GameObject& line = MakeBlock(w, playfieldNames::goalLine, &root.transform(),
                                 Vec3(s * (2.f * L::ballRadius + lineDepth / 2.f), L::goalHeight / 2.f, 0.f),
                                 Vec3(lineDepth, L::goalHeight, L::goalWidth), true);
    line.layer = engine::Layers::kIgnoreRaycast;
    line.AddComponent<GoalLineController>().side = left ? GoalSide::left : GoalSide::right;
    return {&root, &controller, &back};
}

/// The fixed frame beside and above a goal and the three walls fitted into its gaps, under an
/// unscaled parent at the origin.
void MakeGoalFrame(engine::World& w, Transform& frames, GoalController& goal, bool left) {
    // The pieces are 1 thick and centred half a unit out, so their inner faces are flush with the
    // goal line.
    const float x = (left ? -1.f : 1.f) * (L::halfLength + 0.5f);
    const std::string prefix(left ? playfieldNames::leftPrefix : playfieldNames::rightPrefix);
    auto block = [&](std::string_view piece, const Vec3& pos, const Vec3& scale) -> Transform& {
        GameObject& o = MakeBlock(w, prefix + std::string(piece), &frames, pos, scale);
        o.tag = tags::borderLines;
        return o.transform();
    };
    // The fixed pieces leave an opening from z = -10 to 10 and up to y = 6: the sides cover 10 to
    // 14 on each side and the top covers 6 to 8. Right means +z at both goals; it is not mirrored
    // for the left one.
    goal.rightRef = &block(playfieldNames::sideBlockUp, Vec3(x, 4.f, 12.f), Vec3(1.f, 8.f, 4.f));
    goal.leftRef = &block(playfieldNames::sideBlockDown, Vec3(x, 4.f, -12.f), Vec3(1.f, 8.f, 4.f));
    goal.topRef = &block(playfieldNames::topBlock, Vec3(x, 7.f, 0.f), Vec3(1.f, 2.f, 20.f));
    // The walls are handed to the goal controller beside the fixed pieces they are fitted against.
    // The sizes here are starting values: the side walls begin as unit cubes, while the top one
    // already spans the opening's full 20.
    goal.rightWall = &block(playfieldNames::wallUp, Vec3(x, 1.25f, 6.5f), Vec3(1.f));
    goal.leftWall = &block(playfieldNames::wallDown, Vec3(x, 1.25f, -6.5f), Vec3(1.f));
    goal.topWall = &block(playfieldNames::wallTop, Vec3(x, 4.f, 0.f), Vec3(1.f, 1.f, 20.f));
}

void BuildFieldAndWalls(engine::World& w) {
    // One unit thick and centred at -0.5, so its top face is y = 0, the level that other heights
    // are measured from. It runs 3 past each goal line and 2 past each side line.
    GameObject& field = MakeBlock(w, playfieldNames::field, nullptr, Vec3(0.f, -0.5f, 0.f),
                                  Vec3(2.f * L::halfLength + 6.f, 1.f, 2.f * L::halfWidth + 4.f));
    w.CreateGameObject(std::string(playfieldNames::ice), &field.transform()).SetActive(false);
    GameObject& borders = MakeObject(w, playfieldNames::borderLines, nullptr, Vec3(0.f));
    borders.tag = tags::borderLines;
    // Each wall is 1 thick and centred 0.5 outside the side line, so the ball meets it exactly at
    // the line. The extra 2 of length covers the 1-thick goal frames at both ends.
    for (auto [name, z] : {std::pair{playfieldNames::frontWall, -L::halfWidth - 0.5f},
                           std::pair{playfieldNames::backWall, L::halfWidth + 0.5f}})
        MakeBlock(w, name, &borders.transform(), Vec3(0.f, 4.f, z), Vec3(2.f * L::halfLength + 2.f, 8.f, 1.f))
            .tag = tags::borderLines;
}

/// Behind the goals: the stoppers; at the rival's goal: its two sides; before it: the defensive area.
void BuildGoalSurroundings(engine::World& w, const Pitch& pitch) {
    // Centred 2.5 past the goal line and 1 thick, each stopper fills the strip from 2 to 3 past
    // it, ending where the ground block ends.
    for (float s : {-1.f, 1.f})
        MakeVolume(w, s < 0 ? playfieldNames::ballStopperLeft : playfieldNames::ballStopperRight,
                   Vec3(s * (L::halfLength + 2.5f), 3.f, 0.f), Vec3(1.f, 6.f, 28.f))
            .AddComponent<BallStopper>();
    // The rival goal's root lies on the goal line, so a local z of half the goal's width marks
    // each edge of the mouth.
    Transform& rivalGoal = pitch.rivalGoal.root->transform();
    MakeObject(w, playfieldNames::sideUp, &rivalGoal, Vec3(0.f, 0.f, L::goalWidth / 2.f)).tag = tags::sideUp;
    MakeObject(w, playfieldNames::sideDown, &rivalGoal, Vec3(0.f, 0.f, -L::goalWidth / 2.f)).tag =
        tags::sideDown;
    MakeVolume(w, playfieldNames::defensiveArea, Vec3(L::halfLength - 4.f, 1.5f, 0.f), Vec3(8.f, 3.f, 16.f))
        .AddComponent<DefenseController>();
}

void AddBallTrail(GameObject& ball) {
    auto& ribbon = ball.AddComponent<engine::TrailRenderer>();
    ribbon.sharedMaterial = BallTrailMaterial();
    ribbon.time = 0.3f;
    ribbon.startWidth = 2.f * L::ballRadius;
    ribbon.startColor = engine::Vec4(1.f, 0.85f, 0.35f, 0.9f);
    ribbon.endColor = engine::Vec4(1.f, 0.35f, 0.1f, 0.f);
    ribbon.emitting = false;
    ball.AddComponent<BallTrail>();
}

/// The body, foot and figure of a footballer tagged tag; the root stands at height 1.5. A template's
/// foot is made as a template.
void BuildFootballerBody(engine::World& w, GameObject& root, bool asTemplate, std::string_view tag) {
    root.tag = tag;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(5.f);
    // Without this, a collision could topple the upright capsule.
    body.SetConstraints(engine::kFreezeRotation);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // With the root at 1.5, a height of 3 puts the capsule's bottom on the ground. Changing one
    // means changing the other, along with the foot's offset.
    capsule.SetHeight(3.f);
    root.AddComponent<engine::AudioSource>();
    // Possession is read from the foot's parent and the holder's own tag.
    const std::string footName(playfieldNames::foot);
    GameObject& foot = asTemplate ? w.CreateTemplate(footName, &root.transform())
                                  : w.CreateGameObject(footName, &root.transform());
    // Puts the foot 0.4 above the ground and half a unit ahead, at the front surface of the
    // capsule.
    foot.transform().SetLocalPosition(Vec3(0.f, -1.1f, 0.5f));
    foot.tag = tag;
    // The figure: "InGame Player" with the body, the bones, the anchors under the head, "Equipped".
    const bool isRival = tag == tags::ai;
    // The tag alone picks the look: tags::ai gets the rival outfit, and any other tag gets the
    // default one.
    BuildFootballerOnto(w, root, isRival ? DefaultRivalOutfit() : Outfit{}, MatchFigureParams(isRival));
}

}  // namespace

// The goals must exist before their frames and surroundings, which write into the goal controllers
// and attach to the rival goal's root.
Pitch BuildPitch(engine::World& w) {
    BuildFieldAndWalls(w);
    // Braced initialisers run from left to right, so the player's goal is always created first.
    // The order must match the fields of Pitch.
    Pitch pitch{MakeGoal(w, true), MakeGoal(w, false)};
    // What the eye sees: grass, lines, stands, goals, sky (no colliders; those are the blocks above).
    BuildPitchVisuals(w, nullptr);
    // The last argument is the goal's outward direction along x, with the same sign that MakeGoal
    // uses.
    BuildGoalVisuals(w, &pitch.playerGoal.root->transform(), -1.f);
    BuildGoalVisuals(w, &pitch.rivalGoal.root->transform(), 1.f);
    ApplyPitchEnvironment(engine::RenderScene::For(w).environment);
    GameObject& frames = MakeObject(w, playfieldNames::goalFrames, nullptr, Vec3(0.f));
    MakeGoalFrame(w, frames.transform(), *pitch.playerGoal.controller, true);
    MakeGoalFrame(w, frames.transform(), *pitch.rivalGoal.controller, false);
    BuildGoalSurroundings(w, pitch);
    return pitch;
}

// Makes a ball that works without a pitch: it has no target goal, arena limits or drop point until
// BuildBall adds them. The position is local to parent. SetUpBall comes last, once the body,
// collider, trail and controller it may look for are in place.
MatchBall BuildBallAt(engine::World& w, Transform* parent, const Vec3& position) {
    GameObject& ballObj = MakeObject(w, playfieldNames::ball, parent, position);
    ballObj.tag = tags::ball;
    ballObj.layer = L::ballDetectionLayer;
    ballObj.AddComponent<engine::Rigidbody>().SetMass(1.f);
    auto& sphere = ballObj.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(L::ballRadius);
    sphere.SetMaterial({0.4f, 0.5f});
    ballObj.AddComponent<engine::AudioSource>();
    BuildBallVisual(w, &ballObj.transform(), BallLook{}, L::ballRadius);
    AddBallTrail(ballObj);
    auto& ball = ballObj.AddComponent<BallController>();
    // The mask joins the layer of the trigger volumes with the ball's own layer.
    ball.ignoreLayers = engine::Layers::MaskOf(engine::Layers::kIgnoreRaycast) |
                        engine::Layers::MaskOf(L::ballDetectionLayer);
    SetUpBall(ballObj);
    return {&ballObj, &ball};
}

MatchBall BuildBall(engine::World& w, const Pitch& pitch) {
    const MatchBall made = BuildBallAt(w, nullptr, Vec3(0.f, L::ballRadius, 0.f));
    BallController& ball = *made.controller;
    // Uses the back of the net, the one part of the goal that counts for aiming, instead of the
    // goal's root.
    ball.aiGoal = &pitch.rivalGoal.back->transform();
    // Along x the limits include the depth of both goals, so a ball lying in a net is still inside
    // the arena. Along z they stop at the side lines.
    ball.arenaMin = Vec3(-L::halfLength - L::goalDepth, 0.f, -L::halfWidth);
    ball.arenaMax = Vec3(L::halfLength + L::goalDepth, 0.f, L::halfWidth);
    ball.maxUntouchedSeconds = 20.f;
    ball.dropPosition = Vec3(0.f, 2.f, 0.f);  // above the centre spot
    return made;
}

// The position is that of the root, which needs y = 1.5 for the capsule to stand on the ground.
// Body, controller, anchors and setup must keep this order, since each step uses what the earlier
// ones added.
PlayerController& BuildPlayerFootballerAt(engine::World& w, Transform* parent, std::string_view name,
                                          const Vec3& position, float yaw) {
    GameObject& player = MakeObject(w, name, parent, position);
    player.transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
    BuildFootballerBody(w, player, false, tags::player);
    auto& pc = player.AddComponent<PlayerController>();
    TakeAnchors(pc, player);
    // Face paint is copied here because TakeAnchors handles only the anchors that both controller
    // types share.
    if (auto* figure = player.GetComponent<FootballerFigure>())
        pc.facePaintAnchor = figure->facePaintAnchor.get();
    SetUpPlayerFootballer(player);
    return pc;
}

PlayerController& BuildPlayerFootballer(engine::World& w) {
    // A yaw of 90 turns the forward axis from +z to +x, so the player starts left of the centre,
    // facing the rival's goal.
    return BuildPlayerFootballerAt(w, nullptr, playfieldNames::player, Vec3(-6.f, 1.5f, 0.f), 90.f);
}

// The footballers' points lie on the ground at y = 0, not at the 1.5 where a footballer's root
// stands. The ball's points are raised by its radius, so a ball placed there touches the grass.
ResetPoints BuildResetPoints(engine::World& w) {
    ResetPoints out;
    out.player = &MakeObject(w, playfieldNames::playerReset, nullptr, Vec3(-6.f, 0.f, 0.f)).transform();
    out.rival = &MakeObject(w, playfieldNames::rivalReset, nullptr, Vec3(6.f, 0.f, 0.f)).transform();
    out.ballForPlayer =
        &MakeObject(w, playfieldNames::ballResetPlayer, nullptr, Vec3(-2.f, L::ballRadius, 0.f)).transform();
    Transform& forRival =
        MakeObject(w, playfieldNames::ballResetRival, nullptr, Vec3(2.f, L::ballRadius, 0.f)).transform();
    // The spots are children of the rival's ball point, so they lie at x = 2 and z = -2, 0 and 2,
    // at the ball's resting height.
    for (float z : {-2.f, 0.f, 2.f})
        out.ballForRival.emplace_back(
            &MakeObject(w, playfieldNames::spot, &forRival, Vec3(0.f, 0.f, z)).transform());
    return out;
}

// Creates placed objects only; no camera component is added here. The player and rival places stay
// active, while the other three start switched off and have to be activated by whoever uses the
// rig.
MatchCameraRig BuildMatchCameraRig(engine::World& w) {
    MatchCameraRig rig;
    rig.player = &MakeObject(w, playfieldNames::playerCamera, nullptr, Vec3(-4.f, 2.f, -4.f));
    rig.rival = &MakeObject(w, playfieldNames::rivalCamera, nullptr, Vec3(8.f, 2.f, -4.f));
    rig.main = &MakeObject(w, playfieldNames::mainCamera, nullptr, Vec3(0.f, 15.9f, -10.f));
    rig.main->tag = tags::mainCamera;
    // Tilted 55 degrees down from a height of 15.9, the view's centre line meets the ground about
    // 11.1 ahead, near z = 1.1, just past the centre spot.
    rig.main->transform().SetRotation(engine::math::Euler(55.f, 0.f, 0.f));
    rig.post = &MakeObject(w, playfieldNames::postCamera, nullptr, Vec3(0.f, 6.f, -12.f));
    rig.scorer = &MakeObject(w, playfieldNames::scorerCamera, nullptr, Vec3(0.f, 3.f, -6.f));
    for (GameObject* c : {rig.main, rig.post, rig.scorer}) c->SetActive(false);
    return rig;
}

// Unlike the template builder below, it adds no AIController and takes no anchors itself. The
// position follows the same rule as the player's, with the root at 1.5.
GameObject& BuildRivalFootballerAt(engine::World& w, std::string_view name, const Vec3& position, float yaw) {
    GameObject& rival = MakeObject(w, name, nullptr, position);
    rival.transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
    BuildFootballerBody(w, rival, false, tags::ai);
    SetUpRivalFootballer(rival);
    return rival;
}

// Sets no position or yaw, so whoever makes a rival from the template has to place it.
GameObject& BuildRivalBodyTemplate(engine::World& w) {
    GameObject& body = w.CreateTemplate(std::string(playfieldNames::rivalBody));
    BuildFootballerBody(w, body, true, tags::ai);
    // The controller must come after the body, because the anchors it receives belong to the
    // figure built there.
    TakeAnchors(body.AddComponent<AIController>(), body);
    SetUpRivalFootballer(body);
    return body;
}

}  // namespace game
