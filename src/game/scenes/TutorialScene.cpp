/*
 * Builds the tutorial scene and connects its parts. BuildTutorial first makes the pitch,
 * footballers, ball and reset points, then the camera, the manager object and the touch display.
 * The builders return plain structs of pointers, TutorialStage and TutorialDisplay, which exist
 * just long enough for the wiring functions to copy them into the manager, the notifications and
 * the player. Wiring therefore has to come after all the building. At run time the action button
 * feeds both the player and the lesson.
 */
#include "game/scenes/TutorialScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Modal.h"
#include "game/animations/ConstantGrowLoop.h"
#include "game/match/BallController.h"
#include "game/match/FootballerTuning.h"
#include "game/match/PlayerController.h"
#include "game/match/WidgetJoystick.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Scenes.h"
#include "game/names/StartupNames.h"
#include "game/names/Tags.h"
#include "game/names/TutorialNames.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/PlayfieldPitch.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/ui/Skins.h"
#include "game/scenes/ui/Widgets.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/TutorialAI.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMessages.h"
#include "game/tutorial/TutorialNotifications.h"
#include "game/tutorial/TutorialResetPoint.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using L = PlayfieldLayout;
namespace tutorialNames = game::names::tutorial;
namespace matchSkin = ui::matchSkin;

namespace {

// The lesson's ground: the player comes from the left, the rival waits right of the centre spot,
// facing the player with the ball at its feet.
constexpr Vec3 kPlayerStart(-6.f, 1.5f, 0.f);
// The height of 1.5 is that of a footballer's root, not of its feet.
constexpr Vec3 kRivalSpot(6.f, 1.5f, 0.f);
// A ground-level marker 7 units to the left of the rival, outside the steal zone, which begins at
// x = 3.5.
constexpr Vec3 kPlayerResetSpot(-1.f, 0.f, 0.f);
// Applied as the zone object's scale, not as the collider's size.
constexpr Vec3 kStealZoneSize(5.f, 3.f, 5.f);

// Pointers to objects living in the world, handed from BuildTutorialStage to the wiring; the
// struct owns none of them.
struct TutorialStage {
    PlayerController* player = nullptr;
    GameObject* rival = nullptr;
    MatchBall ball;
    Transform* mainReset = nullptr;
    Transform* playerReset = nullptr;
    GameObject* stealZone = nullptr;
};

// Creates the object without a parent, so position and yaw are in world space.
GameObject& MakeTutorialPoint(engine::World& w, std::string_view name, const Vec3& at, float yaw) {
    GameObject& o = w.CreateGameObject(std::string(name));
    o.transform().SetPosition(at);
    o.transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
    return o;
}

/// The rival keeps its ground (it may only turn away): the volume around it stays where it is, and
/// it never carries the ball towards a goal it could see.
TutorialAI& AddTutorialRival(GameObject& rival) {
    if (auto* rb = rival.GetComponent<engine::Rigidbody>())
        rb->SetMass(50.f);  // not shoved out of its volume
    // With both canMove and canRotate off the rival holds its spot and its facing, which the fixed
    // steal zone and the ball placed in front of it depend on.
    TutorialAI& ai = rival.AddComponent<TutorialAI>();
    ai.canMove = false;
    // Nor does it turn away: it faces the player, the ball at its feet in plain view and in reach of a slide.
    ai.canRotate = false;
    ai.accuracy = 1.f;
    ai.turnLayerMask = FootballerTuning::RivalTurnMask();
    // The delays come as pairs of a lower and an upper bound; keep each minimum no larger than its
    // maximum.
    ai.minFollowDelay = 0.2f, ai.maxFollowDelay = 0.5f;
    ai.minGoToGoalDelay = 0.3f, ai.maxGoToGoalDelay = 0.8f;
    ai.minDefendGoalDelay = 0.5f, ai.maxDefendGoalDelay = 1.f;
    ai.minProtectGoalDelay = 0.2f, ai.maxProtectGoalDelay = 0.4f;
    return ai;
}

// Lays out the pitch, both footballers, the ball, the reset points and the steal zone around
// kRivalSpot, so moving that constant moves the rival, ball, main reset point and zone together.
// The player's start and reset spots are separate constants and must be moved by hand.
TutorialStage BuildTutorialStage(engine::World& w) {
    TutorialStage s;
    (void)game::BuildPitch(w);
    s.player = &BuildPlayerFootballerAt(w, nullptr, names::playfield::player, kPlayerStart, 90.f);
    s.rival = &BuildRivalFootballerAt(w, tutorialNames::rival, kRivalSpot, -90.f);
    (void)AddTutorialRival(*s.rival);
    // The rival faces -x, so subtracting 0.9 puts the ball at its feet on the player's side: 6 -
    // 0.9 = 5.1. The height of one radius rests it on the ground.
    s.ball = BuildBallAt(w, nullptr, Vec3(kRivalSpot.x - 0.9f, L::ballRadius, 0.f));
    // Ground level under the rival, with the rival's own facing.
    s.mainReset =
        &MakeTutorialPoint(w, tutorialNames::mainResetPoint, Vec3(kRivalSpot.x, 0.f, 0.f), -90.f).transform();
    s.playerReset =
        &MakeTutorialPoint(w, tutorialNames::playerResetPoint, kPlayerResetSpot, 90.f).transform();
    // Centred at half its height of 3, so it stands on the ground. In x it spans 6 - 2.5 = 3.5 to
    // 8.5, which takes in both the rival and the ball at 5.1.
    GameObject& zone = MakeTutorialPoint(w, tutorialNames::stealZone, Vec3(kRivalSpot.x, 1.5f, 0.f), 0.f);
    zone.transform().SetLocalScale(kStealZoneSize);
    zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    zone.layer = engine::Layers::kIgnoreRaycast;  // the footballers' probes and rays pass through it
    // Its tutorial pointer stays unset here because the manager does not exist yet; BuildTutorial
    // fills it in as its last step.
    zone.AddComponent<TutorialResetPoint>();
    s.stealZone = &zone;
    return s;
}

// At 13 up and 13 back with a 45 degree tilt, the view's centre line meets the ground at the
// centre spot, between the player on the left and the rival on the right. Height and distance must
// change together to keep that aim.
void BuildTutorialCamera(engine::World& w) {
    GameObject& cam = w.CreateGameObject(std::string(tutorialNames::mainCamera));
    cam.tag = names::tags::mainCamera;
    auto& lens = cam.AddComponent<engine::Camera>();
    lens.fieldOfView = 50.f;
    // Takes the UI layer out of what this camera draws; BuildTutorialDisplay puts the canvas on
    // that layer.
    lens.cullingMask &= ~engine::Layers::MaskOf(engine::Layers::kUI);
    cam.transform().SetPosition(Vec3(0.f, 13.f, -13.f));
    cam.transform().SetRotation(engine::math::Euler(45.f, 0.f, 0.f));
    cam.AddComponent<engine::AudioListener>();
}

// Filled in two halves, the controls by BuildTutorialControls and the panel by BuildCoachPanel.
// The wiring dereferences action without a check, so both must have run first. joystick and stick
// refer to the same object, once as a whole and once as its component.
struct TutorialDisplay {
    engine::Canvas* canvas = nullptr;
    GameObject* joystick = nullptr;
    WidgetJoystick* stick = nullptr;
    engine::Button* action = nullptr;
    engine::Text* actionLabel = nullptr;
    GameObject* joystickHighlight = nullptr;
    GameObject* actionHighlight = nullptr;
    GameObject* panel = nullptr;
    engine::Text* message = nullptr;
    engine::Button* ok = nullptr;
};

/// A pulsing golden disc behind a control, with the word of what to do above it; made before the
/// control so it is drawn under it.
GameObject& BuildControlHighlight(engine::World& w, std::string_view name, Transform& parent, float diameter,
                                  Vec2 anchor, Vec2 centre, std::string word) {
    // The disc is 80 wider than the control, showing a rim of 40 all round. The corner radius is
    // half the side, which turns the square panel into a circle: a 380 stick gives a 460 panel
    // with radius 230.
    engine::Image& ring = ui::StyledPanel(w, name, parent, Vec2(diameter + 80.f),
                                          {matchSkin::accent.WithAlpha(0.55f), (diameter + 80.f) / 2.f, {}});
    // Lets touches on the rim pass instead of being taken by the decoration.
    ring.raycastTarget = false;
    ui::Place(ui::RectOf(ring), anchor, centre);
    engine::Text& t = ui::StyledText(w, "Text", ring.transform(), std::move(word), 64.f, Vec2(500.f, 90.f),
                                     matchSkin::Caption(matchSkin::accent));
    ui::Place(ui::RectOf(t), Vec2(0.5f, 1.f), Vec2(0.f, 70.f));
    ring.gameObject().AddComponent<ConstantGrowLoop>().growMultiplier = 1.12f;
    // Starts hidden; the manager receives the object through WireTutorialManager.
    ring.gameObject().SetActive(false);
    return ring.gameObject();
}

// Both highlights are created ahead of the stick and the button, since later siblings are drawn on
// top.
void BuildTutorialControls(engine::World& w, Transform& canvas, TutorialDisplay& d) {
    Transform& controls = ui::Screen(w, tutorialNames::controls, canvas);
    constexpr float stickSize = 380.f, buttonSize = 300.f;
    // Centres of the stick (lower left) and the action button (lower right), as in the match.
    d.joystickHighlight = &BuildControlHighlight(w, tutorialNames::joystickHighlight, controls, stickSize,
                                                 Vec2(0.f), Vec2(80.f, 50.f), "¡MUEVE!");
    d.actionHighlight = &BuildControlHighlight(w, tutorialNames::actionHighlight, controls, buttonSize,
                                               Vec2(1.f, 0.f), Vec2(-70.f, 70.f), "¡PULSA!");
    engine::Joystick& stick =
        engine::CreateUiJoystick(w, std::string(tutorialNames::joystick), controls, stickSize);
    // Set 40 further in than its highlight on both axes, because it is 80 smaller. Measured from
    // the corner, both centres then fall on the same point: 120 + 190 = 310 and 80 + 230 = 310.
    // Changing a size or an offset on one side alone breaks this.
    ui::Place(ui::RectOf(stick), Vec2(0.f), Vec2(120.f, 90.f));
    // The tint is skipped if the joystick object carries no image; otherwise it lets the pitch
    // show through.
    if (auto* img = stick.gameObject().GetComponent<engine::Image>())
        img->color = Color(1.f, 1.f, 1.f, 0.35f);
    d.joystick = &stick.gameObject();
    // The adapter the player reads its direction from; it needs the on-screen joystick as its
    // widget.
    d.stick = &stick.gameObject().AddComponent<WidgetJoystick>();
    d.stick->widget = &stick;
    d.action = &ui::StyledButton(w, tutorialNames::actionBtn, controls, "BARRER", Vec2(buttonSize),
                                 matchSkin::Button(matchSkin::stop, 60.f));
    // The same match as for the stick: 110 + 150 = 260 from the corner, against 70 + 190 = 260 for
    // the highlight.
    ui::Place(ui::RectOf(*d.action), Vec2(1.f, 0.f), Vec2(-110.f, 110.f));
    // Keeps focus navigation from landing on a control meant for direct presses.
    d.action->isNavigable = false;
    d.actionLabel = ui::LabelOf(*d.action);
}

/// The coach's panel: a dimmed pitch under a box with the message and OK; modal while open.
void BuildCoachPanel(engine::World& w, Transform& canvas, TutorialDisplay& d) {
    // The whole panel hangs under this overlay, so switching this one object shows or hides the
    // dimming, the box, the message and the button together.
    engine::Image& dim = ui::Overlay(w, tutorialNames::panel, canvas, Color::Rgba8(0, 0, 0, 110), true);
    engine::Image& box = ui::StyledPanel(w, tutorialNames::box, dim.transform(), Vec2(1200.f, 420.f),
                                         ui::menuSkin::DialogBox());
    ui::Place(ui::RectOf(box), Vec2(0.5f, 1.f), Vec2(0.f, -90.f));
    // Starts empty, to be filled through TutorialNotifications. The text covers 30 to 270 below
    // the box's top, and the button 270 to 390 of its 420, so a taller message area would run into
    // the button.
    d.message = &ui::StyledText(w, tutorialNames::messageTxt, box.transform(), "", 58.f, Vec2(1100.f, 240.f),
                                ui::menuSkin::Body());
    ui::Place(ui::RectOf(*d.message), Vec2(0.5f, 1.f), Vec2(0.f, -30.f));
    d.ok = &ui::StyledButton(w, tutorialNames::okBtn, box.transform(), "¡VALE!", Vec2(360.f, 120.f),
                             ui::menuSkin::DialogButton());
    ui::Place(ui::RectOf(*d.ok), Vec2(0.5f, 0.f), Vec2(0.f, 30.f));
    d.ok->isDefaultFocus = true;
    dim.gameObject().AddComponent<engine::Modal>();
    dim.gameObject().AddComponent<engine::BackHandler>();  // Escape does not leave the lesson half-way
    // Closed once everything under it has been built; d.panel is what opens it.
    dim.gameObject().SetActive(false);
    d.panel = &dim.gameObject();
}

TutorialDisplay BuildTutorialDisplay(engine::World& w) {
    TutorialDisplay d;
    d.canvas = &engine::CreateUiCanvas(w, std::string(tutorialNames::canvas));
    d.canvas->gameObject().layer = engine::Layers::kUI;
    BuildTutorialControls(w, d.canvas->transform(), d);
    BuildCoachPanel(w, d.canvas->transform(), d);
    return d;
}

// Hands the manager its scene references and its texts. It reads through d.action, so the display
// must be complete by now.
void WireTutorialManager(TutorialManager& m, const TutorialStage& s, const TutorialDisplay& d) {
    m.joystick = d.joystick;
    m.actionBtn = &d.action->gameObject();
    m.actionLabel = d.actionLabel;
    m.joystickHighlight = d.joystickHighlight;
    m.actionHighlight = d.actionHighlight;
    m.mainResetPoint = s.mainReset;
    m.playerResetPoint = s.playerReset;
    m.player = s.player;
    m.ai = s.rival;
    m.ball = s.ball.object;
    m.ballController = s.ball.controller;
    const TutorialMessages& text = TutorialMessages::Shared();
    m.welcomeMessages = text.welcomeMessages;
    m.completedStep1Msgs = text.completedStep1Msgs;
    m.tryToStealMessages = text.tryToStealMessages;
    m.cantStealMessages = text.cantStealMessages;
    m.stealItMsgs = text.stealItMsgs;
    m.fullShotMsgs = text.fullShotMsgs;
    m.fullShotExpMsgs = text.fullShotExpMsgs;
    m.finalMsgs = text.finalMsgs;
}

// Gives the player its stick and strength bar, and routes the action button to the player and the
// lesson.
void WireTutorialControls(engine::World& w, PlayerController& player, TutorialManager& m,
                          const TutorialDisplay& d) {
    player.joystick = d.stick;
    player.forceFill = &BuildStrengthBar(w);
    // The listeners capture these references by value and test them on each press, so they depend
    // neither on the local display struct nor on both targets still existing.
    engine::Ref<PlayerController> p = &player;
    engine::Ref<TutorialManager> lesson = &m;
    // The player reacts before the lesson is told of the press; keep that order, as the lesson may
    // look at what the player has just done. The release goes to the player alone.
    d.action->onPress.AddListener([p, lesson] {
        if (p) p->OnActionButtonDown();
        if (lesson) lesson->ActionButtonPressed();
    });
    d.action->onRelease.AddListener([p] {
        if (p) p->OnActionButtonUp();
    });
}

}  // namespace

// The order matters: layers come before the objects that use them, and stage, manager and display
// must all exist before the wiring.
void BuildTutorial(engine::World& w) {
    SetUpMatchLayers();
    // Only a scene started on its own needs this; after the start-up scene the kept one wins.
    if (!SoundManager::sharedInstance)
        w.CreateGameObject(std::string(names::startup::soundManager))
            .AddComponent<SoundManager>()
            .LoadDefaultClips();
    const TutorialStage stage = BuildTutorialStage(w);
    BuildTutorialCamera(w);
    GameObject& manager = w.CreateGameObject(std::string(tutorialNames::manager));
    manager.tag = names::tags::manager;
    TutorialManager& lesson = manager.AddComponent<TutorialManager>();
    TutorialNotifications& panel = manager.AddComponent<TutorialNotifications>();
    const TutorialDisplay display = BuildTutorialDisplay(w);

    // Both components were added with these references empty; from here to the end of the function
    // they are filled in.
    panel.ui = display.panel;
    panel.messageTxt = display.message;
    panel.okBtn = display.ok;
    WireTutorialManager(lesson, stage, display);
    WireTutorialControls(w, *stage.player, lesson, display);
    // Closes the loop from the zone back to the manager. The component is used unchecked because
    // BuildTutorialStage adds it to every zone it makes.
    stage.stealZone->GetComponent<TutorialResetPoint>()->tutorial = &lesson;
}

// Hands over BuildTutorial as the scene's builder under its name, without building anything
// itself.
void RegisterTutorialScene(engine::World& world) {
    world.RegisterScene(std::string(names::scenes::tutorial), BuildTutorial);
}

}  // namespace game
