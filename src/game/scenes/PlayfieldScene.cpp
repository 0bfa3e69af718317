#include "game/scenes/PlayfieldScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/render/scene/TrailRenderer.h"
#include "game/collection/InventoryManager.h"
#include "game/content/BallLook.h"
#include "game/content/PitchVisuals.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/BallStopper.h"
#include "game/match/BallTrail.h"
#include "game/match/CamerasManager.h"
#include "game/match/DefenseController.h"
#include "game/match/FootballerSetup.h"
#include "game/match/GameManager.h"
#include "game/match/GameSpeedControl.h"
#include "game/match/GoalController.h"
#include "game/match/GoalLineController.h"
#include "game/match/InGameUIManager.h"
#include "game/match/PlayerController.h"
#include "game/match/RivalCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/match/TimerController.h"
#include "game/match/UiStandIns.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/MatchPresentation.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using L = PlayfieldLayout;
namespace math = engine::math;

namespace {

constexpr const char* kRivalBody = "RivalBody";
constexpr const char* kWatcher = "Watcher";

GameObject& Make(engine::World& w, const char* name, Transform* parent, const Vec3& pos,
                 const Vec3& scale = Vec3(1.f)) {
    GameObject& o = w.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    return o;
}

/// A solid or trigger box whose size is its transform's scale.
GameObject& Block(engine::World& w, const char* name, Transform* parent, const Vec3& pos, const Vec3& scale,
                  bool trigger = false) {
    GameObject& o = Make(w, name, parent, pos, scale);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(trigger);
    return o;
}

/// The body and foot of a footballer; the root stands at height 1.5 on the pitch.
void MakeFootballerBody(GameObject& root, bool asTemplate, engine::World& w, const char* tag) {
    root.tag = tag;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(5.f);
    body.SetConstraints(engine::kFreezeRotation);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.f);
    root.AddComponent<engine::AudioSource>();
    // Possession is read from the foot's parent and the holder's own tag.
    GameObject& foot = asTemplate ? w.CreateTemplate("Foot", &root.transform())
                                  : w.CreateGameObject("Foot", &root.transform());
    foot.transform().SetLocalPosition(Vec3(0.f, -1.1f, 0.5f));
    foot.tag = tag;
    // The figure: "InGame Player" with the body, the bones, the anchors under the head, "Equipped".
    const bool isRival = std::string_view(tag) == "AI";
    BuildFootballerOnto(w, root, isRival ? DefaultRivalOutfit() : Outfit{}, MatchFigureParams(isRival));
}

template <class C>
void SetAnchors(C& controller, GameObject& root) {
    if (auto* figure = root.GetComponent<FootballerFigure>()) {
        controller.headAnchor = figure->headAnchor.get();
        controller.faceAnchor = figure->faceAnchor.get();
        controller.beardAnchor = figure->beardAnchor.get();
    }
}

void CreateTemplates(engine::World& w) {
    GameObject& body = w.CreateTemplate(kRivalBody);
    MakeFootballerBody(body, true, w, "AI");
    SetAnchors(body.AddComponent<AIController>(), body);
    SetUpRivalFootballer(body);

    FootballerParams watcherLook = MatchFigureParams(true);
    watcherLook.name = kWatcher;
    watcherLook.tag = "Untagged";
    watcherLook.rootHeight = 0.f;
    watcherLook.ringColor.reset();
    GameObject& watcher = BuildFootballerTemplate(w, Outfit{}, watcherLook);
    watcher.AddComponent<LookOutfitFigure>();

    for (const RivalDefinition& d : RivalCatalogue::Shared().All()) CreateRivalTemplate(w, d);
}

/// A goal: the object a giant goal scales (at the goal line), its box, nets and goal-line trigger.
struct GoalParts {
    GameObject* root;
    GoalController* controller;
    GameObject* back;
};

GoalParts MakeGoal(engine::World& w, bool left) {
    const float s = left ? -1.f : 1.f;  // outwards along x
    GameObject& root = Make(w, left ? "LeftGoal" : "RightGoal", nullptr, Vec3(s * L::halfLength, 0.f, 0.f));
    GameObject& box =
        Make(w, "GoalBox", &root.transform(), Vec3(s * L::goalDepth / 2.f, L::goalHeight / 2.f, 0.f),
             Vec3(L::goalDepth, L::goalHeight, L::goalWidth));
    auto& controller = box.AddComponent<GoalController>();
    // Nets in the box's unit space; only the back counts as the goal for aiming and slow motion.
    GameObject& back = Block(w, left ? "PlayerGoal" : "RivalGoal", &box.transform(),
                             Vec3(s * 0.45f, 0.f, 0.f), Vec3(0.1f, 1.f, 1.f));
    back.tag = left ? "PlayerGoal" : "RivalGoal";
    back.layer = L::goalLayer;
    Block(w, "SideNetUp", &box.transform(), Vec3(0.f, 0.f, 0.5f), Vec3(1.f, 1.f, 0.02f));
    Block(w, "SideNetDown", &box.transform(), Vec3(0.f, 0.f, -0.5f), Vec3(1.f, 1.f, 0.02f));
    Block(w, "Roof", &box.transform(), Vec3(0.f, 0.5f, 0.f), Vec3(1.f, 0.04f, 1.f));
    // The trigger's inner face lies one ball width behind the line: the whole ball is over when it touches.
    constexpr float lineDepth = 0.4f;
    GameObject& line = Block(w, "GoalLine", &root.transform(),
                             Vec3(s * (2.f * L::ballRadius + lineDepth / 2.f), L::goalHeight / 2.f, 0.f),
                             Vec3(lineDepth, L::goalHeight, L::goalWidth), true);
    line.layer = engine::Layers::kIgnoreRaycast;
    line.AddComponent<GoalLineController>().side = left ? GoalSide::left : GoalSide::right;
    return {&root, &controller, &back};
}

/// The fixed frame beside and above a goal and the three walls fitted into its gaps, under an
/// unscaled parent at the origin.
void MakeGoalFrame(engine::World& w, Transform& frames, GoalController& goal, bool left) {
    const float x = (left ? -1.f : 1.f) * (L::halfLength + 0.5f);
    const char* p = left ? "Left" : "Right";
    auto named = [&](const char* what) { return std::string(p) + what; };
    auto block = [&](const std::string& name, const Vec3& pos, const Vec3& scale) -> GameObject& {
        GameObject& o = Block(w, name.c_str(), &frames, pos, scale);
        o.tag = "BorderLines";
        return o;
    };
    goal.rightRef = &block(named("SideBlockUp"), Vec3(x, 4.f, 12.f), Vec3(1.f, 8.f, 4.f)).transform();
    goal.leftRef = &block(named("SideBlockDown"), Vec3(x, 4.f, -12.f), Vec3(1.f, 8.f, 4.f)).transform();
    goal.topRef = &block(named("TopBlock"), Vec3(x, 7.f, 0.f), Vec3(1.f, 2.f, 20.f)).transform();
    goal.rightWall = &block(named("WallUp"), Vec3(x, 1.25f, 6.5f), Vec3(1.f)).transform();
    goal.leftWall = &block(named("WallDown"), Vec3(x, 1.25f, -6.5f), Vec3(1.f)).transform();
    goal.topWall = &block(named("WallTop"), Vec3(x, 4.f, 0.f), Vec3(1.f, 1.f, 20.f)).transform();
}

GameObject& Panel(engine::World& w, const char* name, Transform* parent, bool active = true) {
    GameObject& o = w.CreateGameObject(name, parent);
    o.SetActive(active);
    return o;
}

TextLabel& Label(engine::World& w, const char* name, Transform* parent) {
    return w.CreateGameObject(name, parent).AddComponent<TextLabel>();
}

}  // namespace

void SetUpMatchLayers() {
    engine::Layers::SetName(L::ballDetectionLayer, "BallDetection");
    engine::Layers::SetName(L::goalLayer, "GoalLayer");
}

MatchTemplates EnsureMatchTemplates(engine::World& world) {
    auto find = [&](std::string_view name) -> GameObject* {
        for (GameObject* t : world.Templates())
            if (t->name == name) return t;
        return nullptr;
    };
    if (!find(kRivalBody)) CreateTemplates(world);
    MatchTemplates out;
    out.rivalBody = find(kRivalBody);
    out.watcher = find(kWatcher);
    for (const RivalDefinition& d : RivalCatalogue::Shared().All()) out.rivals.push_back(find(d.name));
    return out;
}

GameObject* FindRivalTemplate(engine::World& world, std::string_view uid) {
    for (GameObject* r : EnsureMatchTemplates(world).rivals)
        if (auto* fit = r ? r->GetComponent<RivalCustomizationScriptable>() : nullptr)
            if (fit->uid == uid) return r;
    return nullptr;
}

void BuildPlayfield(engine::World& w) {
    SetUpMatchLayers();
    const MatchTemplates templates = EnsureMatchTemplates(w);
    const uint32_t ignoreRaycast = engine::Layers::MaskOf(engine::Layers::kIgnoreRaycast);

    // Pitch.
    GameObject& field = Block(w, "Field", nullptr, Vec3(0.f, -0.5f, 0.f),
                              Vec3(2.f * L::halfLength + 6.f, 1.f, 2.f * L::halfWidth + 4.f));
    Panel(w, "Ice", &field.transform(), false);
    GameObject& borders = Make(w, "BorderLines", nullptr, Vec3(0.f));
    borders.tag = "BorderLines";
    Block(w, "FrontWall", &borders.transform(), Vec3(0.f, 4.f, -L::halfWidth - 0.5f),
          Vec3(2.f * L::halfLength + 2.f, 8.f, 1.f))
        .tag = "BorderLines";
    Block(w, "BackWall", &borders.transform(), Vec3(0.f, 4.f, L::halfWidth + 0.5f),
          Vec3(2.f * L::halfLength + 2.f, 8.f, 1.f))
        .tag = "BorderLines";

    // Goals, their frames and what lies behind them.
    GoalParts leftGoal = MakeGoal(w, true);
    GoalParts rightGoal = MakeGoal(w, false);
    // What the eye sees: grass, lines, stands, goals, sky (no colliders; those are the blocks above).
    BuildPitchVisuals(w, nullptr);
    BuildGoalVisuals(w, &leftGoal.root->transform(), -1.f);
    BuildGoalVisuals(w, &rightGoal.root->transform(), 1.f);
    ApplyPitchEnvironment(engine::RenderScene::For(w).environment);
    GameObject& frames = Make(w, "GoalFrames", nullptr, Vec3(0.f));
    MakeGoalFrame(w, frames.transform(), *leftGoal.controller, true);
    MakeGoalFrame(w, frames.transform(), *rightGoal.controller, false);
    for (float s : {-1.f, 1.f}) {
        GameObject& stopper = Block(w, s < 0 ? "BallStopperLeft" : "BallStopperRight", nullptr,
                                    Vec3(s * (L::halfLength + 2.5f), 3.f, 0.f), Vec3(1.f, 6.f, 28.f), true);
        stopper.layer = engine::Layers::kIgnoreRaycast;
        stopper.AddComponent<BallStopper>();
    }
    GameObject& sideUp = Make(w, "SideUp", &rightGoal.root->transform(), Vec3(0.f, 0.f, L::goalWidth / 2.f));
    sideUp.tag = "SideUp";
    GameObject& sideDown =
        Make(w, "SideDown", &rightGoal.root->transform(), Vec3(0.f, 0.f, -L::goalWidth / 2.f));
    sideDown.tag = "SideDown";

    GameObject& area =
        Block(w, "DefensiveArea", nullptr, Vec3(L::halfLength - 4.f, 1.5f, 0.f), Vec3(8.f, 3.f, 16.f), true);
    area.layer = engine::Layers::kIgnoreRaycast;
    area.AddComponent<DefenseController>();

    // Ball.
    GameObject& ballObj = Make(w, "Ball", nullptr, Vec3(0.f, L::ballRadius, 0.f));
    ballObj.tag = "Ball";
    ballObj.layer = L::ballDetectionLayer;
    ballObj.AddComponent<engine::Rigidbody>().SetMass(1.f);
    auto& sphere = ballObj.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(L::ballRadius);
    sphere.SetMaterial({0.4f, 0.5f});
    ballObj.AddComponent<engine::AudioSource>();
    BuildBallVisual(w, &ballObj.transform(), BallLook{}, L::ballRadius);
    auto& ribbon = ballObj.AddComponent<engine::TrailRenderer>();
    ribbon.sharedMaterial = BallTrailMaterial();
    ribbon.time = 0.3f;
    ribbon.startWidth = 2.f * L::ballRadius;
    ribbon.startColor = engine::Vec4(1.f, 0.85f, 0.35f, 0.9f);
    ribbon.endColor = engine::Vec4(1.f, 0.35f, 0.1f, 0.f);
    ribbon.emitting = false;
    ballObj.AddComponent<BallTrail>();
    auto& ball = ballObj.AddComponent<BallController>();
    ball.aiGoal = &rightGoal.back->transform();
    ball.ignoreLayers = ignoreRaycast | engine::Layers::MaskOf(L::ballDetectionLayer);
    ball.arenaMin = Vec3(-L::halfLength - L::goalDepth, 0.f, -L::halfWidth);
    ball.arenaMax = Vec3(L::halfLength + L::goalDepth, 0.f, L::halfWidth);
    ball.maxUntouchedSeconds = 20.f;
    ball.dropPosition = Vec3(0.f, 2.f, 0.f);  // above the centre spot

    // The player's footballer.
    GameObject& player = Make(w, "Player", nullptr, Vec3(-6.f, 1.5f, 0.f));
    player.transform().SetRotation(math::Euler(0.f, 90.f, 0.f));
    MakeFootballerBody(player, false, w, "Player");
    auto& pc = player.AddComponent<PlayerController>();
    SetAnchors(pc, player);
    if (auto* figure = player.GetComponent<FootballerFigure>())
        pc.facePaintAnchor = figure->facePaintAnchor.get();
    SetUpPlayerFootballer(player);
    SetUpBall(ballObj);

    // Reset points.
    GameObject& playerReset = Make(w, "PlayerReset", nullptr, Vec3(-6.f, 0.f, 0.f));
    GameObject& rivalReset = Make(w, "RivalReset", nullptr, Vec3(6.f, 0.f, 0.f));
    GameObject& ballResetPlayer = Make(w, "BallResetPlayer", nullptr, Vec3(-2.f, L::ballRadius, 0.f));
    GameObject& ballResetRival = Make(w, "BallResetRival", nullptr, Vec3(2.f, L::ballRadius, 0.f));
    std::vector<engine::Ref<Transform>> rivalSpots;
    for (float z : {-2.f, 0.f, 2.f})
        rivalSpots.emplace_back(&Make(w, "Spot", &ballResetRival.transform(), Vec3(0.f, 0.f, z)).transform());

    // Cameras.
    GameObject& playerCam = Make(w, "PlayerCamera", nullptr, Vec3(-4.f, 2.f, -4.f));
    GameObject& rivalCam = Make(w, "RivalCamera", nullptr, Vec3(8.f, 2.f, -4.f));
    GameObject& mainCam = Make(w, "Main Camera", nullptr, Vec3(0.f, 15.9f, -10.f));
    mainCam.tag = "MainCamera";
    mainCam.transform().SetRotation(math::Euler(55.f, 0.f, 0.f));
    GameObject& postCam = Make(w, "PostCamera", nullptr, Vec3(0.f, 6.f, -12.f));
    GameObject& scorerCam = Make(w, "ScorerCamera", nullptr, Vec3(0.f, 3.f, -6.f));
    for (GameObject* c : {&mainCam, &postCam, &scorerCam}) c->SetActive(false);

    // Display.
    GameObject& canvas = Make(w, "Canvas", nullptr, Vec3(0.f));
    canvas.layer = engine::Layers::kUI;
    GameObject& matchUI = Panel(w, "MatchUI", &canvas.transform());
    TextLabel& playerScore = Label(w, "PlayerScore", &matchUI.transform());
    TextLabel& rivalScore = Label(w, "RivalScore", &matchUI.transform());
    TextLabel& globalScore = Label(w, "GlobalScore", &matchUI.transform());
    GameObject& offensive = Panel(w, "OffensiveControls", &matchUI.transform());
    GameObject& defensive = Panel(w, "DefensiveControls", &matchUI.transform());
    GameObject& joystick = Panel(w, "Joystick", &matchUI.transform());
    Panel(w, "Handle", &joystick.transform());
    Label(w, "TimeTxt", &matchUI.transform());
    GameObject& duration = Panel(w, "DurationPanel", &matchUI.transform(), false);
    Panel(w, "Icon", &Panel(w, "IconHolder", &duration.transform()).transform());
    Panel(w, "Fill", &duration.transform());
    GameObject& flags = Panel(w, "Flags", &matchUI.transform(), false);
    for (const char* f : {"FlagLocal", "FlagVisiting"})
        w.CreateGameObject("Image", &Panel(w, f, &flags.transform()).transform()).AddComponent<ImageLabel>();
    GameObject& goalPanel = Panel(w, "GoalPanel", &canvas.transform(), false);
    GameObject& postMatch = Panel(w, "PostMatchUI", &canvas.transform(), false);
    Label(w, "ResultText", &postMatch.transform());
    GameObject& restartBtn = Panel(w, "PostMatchRestartBtn", &postMatch.transform());
    Panel(w, "PostMatchContinueBtn", &postMatch.transform());
    GameObject& cantAfford = Panel(w, "CantAffordUI", &canvas.transform(), false);
    GameObject& preview = Panel(w, "PreviewPanel", &canvas.transform(), false);
    GameObject& postMenu = Panel(w, "PostMenuPanel", &canvas.transform(), false);
    GameObject& goldenText = Panel(w, "GoldenGoalText", &canvas.transform(), false);
    GameObject& goldenBadge = Panel(w, "GoldenBadge", &matchUI.transform(), false);

    // The match's controlling components, side by side on "Manager".
    GameObject& manager = w.CreateGameObject("Manager");
    manager.tag = "Manager";
    auto& gm = manager.AddComponent<GameManager>();
    AddInventoryComponents(manager);
    auto& ui = manager.AddComponent<InGameUIManager>();
    manager.AddComponent<TimerController>();
    auto& cams = manager.AddComponent<CamerasManager>();
    manager.AddComponent<GameSpeedControl>();

    gm.rivalTemplate = templates.rivalBody;
    gm.watcherTemplate = templates.watcher;
    gm.ballResetPlayer = &ballResetPlayer.transform();
    gm.ballResetRival = rivalSpots;
    gm.playerReset = &playerReset.transform();
    gm.rivalReset = &rivalReset.transform();
    gm.offensiveControls = &offensive;
    gm.defensiveControls = &defensive;
    gm.playerScoreTxts = {&playerScore};
    gm.rivalScoreTxts = {&rivalScore};
    gm.globalScoreTxts = {&globalScore};
    gm.flags = &flags;

    ui.postMatchUI = &postMatch;
    ui.postMatchRestartBtn = &restartBtn;
    ui.cantAffordUI = &cantAfford;
    ui.matchUI = &matchUI;
    ui.previewPanel = &preview;
    ui.postMenuPanel = &postMenu;
    ui.goldenGoalText = &goldenText;
    ui.goldenBadge = &goldenBadge;
    ui.goalPanel = &goalPanel;

    cams.playerCamera = &playerCam;
    cams.rivalCamera = &rivalCam;
    cams.mainCamera = &mainCam;
    cams.postCamera = &postCam;
    cams.scorerCam = &scorerCam;
    cams.animateStart = true;

    BuildMatchPresentation(w);
}

void RegisterPlayfieldScene(engine::World& world) { world.RegisterScene("Playfield", BuildPlayfield); }

}  // namespace game
