/*
 * Builds the match scene in two phases: the pieces come first (templates, pitch, ball, footballer,
 * reset points, cameras, manager, display), then the Wire functions hand them to the components on
 * the manager object. Templates stay in the world and are found again by name, so a later build
 * reuses them instead of making duplicates. Buttons reach the components through engine::Ref
 * handles that are tested before use. The world receives BuildPlayfield as the builder for this
 * scene, and EnsureMatchTemplates and FindRivalTemplate can also be called without building it.
 */
#include "game/scenes/PlayfieldScene.h"

#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Modal.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/InventoryManager.h"
#include "game/match/CamerasManager.h"
#include "game/match/EnviromentManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameQualityManager.h"
#include "game/match/GameSpeedControl.h"
#include "game/match/InGameUIManager.h"
#include "game/match/KeyboardControls.h"
#include "game/match/PauseMenu.h"
#include "game/match/PlayerController.h"
#include "game/match/PostMenu.h"
#include "game/match/RivalCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/match/TimerController.h"
#include "game/match/WidgetJoystick.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Scenes.h"
#include "game/names/Tags.h"
#include "game/scenes/MatchDisplay.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/PlayfieldPitch.h"
#include "game/scenes/PowerUpDisplay.h"
#include "game/services/ConfirmationManager.h"

namespace game {

using engine::GameObject;
using L = PlayfieldLayout;
namespace playfieldNames = game::names::playfield;
namespace tags = game::names::tags;

namespace {

// Runs when no template bears the rival body's name, so that one name stands for the whole set. A
// template added here will not appear in a world that already holds the rival body.
void CreateTemplates(engine::World& w) {
    (void)BuildRivalBodyTemplate(w);

    // The watcher starts from the match figure's parameters and differs in its name, its tag, a
    // root at height zero and the missing ring.
    FootballerParams watcherLook = MatchFigureParams(true);
    watcherLook.name = playfieldNames::watcher;
    watcherLook.tag = tags::untagged;
    watcherLook.rootHeight = 0.f;
    watcherLook.ringColor.reset();
    GameObject& watcher = BuildFootballerTemplate(w, Outfit{}, watcherLook);
    watcher.AddComponent<LookOutfitFigure>();

    // The menu may have made the rival outfits already (the quick match refers to them).
    (void)EnsureRivalTemplates(w);
}

/// The match's controlling components, side by side on "Manager", in the order they run.
struct MatchManager {
    // These pointers own nothing: the components belong to this object and are reached through it.
    GameObject* object = nullptr;
    GameManager* match = nullptr;
    InGameUIManager* display = nullptr;
    TimerController* timer = nullptr;
    CamerasManager* cameras = nullptr;
    PostMenu* postMenu = nullptr;
    PauseMenu* pause = nullptr;
    ConfirmationManager* confirmations = nullptr;
    KeyboardControls* keys = nullptr;
};

// The order of the AddComponent calls is the order in which the components run, so moving a line
// changes behaviour. Components that nothing wires later are added without keeping a pointer. No
// references are filled in here because the display does not exist yet.
MatchManager BuildMatchManager(engine::World& w) {
    MatchManager m;
    m.object = &w.CreateGameObject(std::string(playfieldNames::manager));
    m.object->tag = tags::manager;
    m.match = &m.object->AddComponent<GameManager>();
    AddInventoryComponents(*m.object);
    m.display = &m.object->AddComponent<InGameUIManager>();
    m.timer = &m.object->AddComponent<TimerController>();
    m.cameras = &m.object->AddComponent<CamerasManager>();
    m.object->AddComponent<GameSpeedControl>();
    AddMatchEconomy(*m.object);
    m.postMenu = &m.object->AddComponent<PostMenu>();
    m.pause = &m.object->AddComponent<PauseMenu>();
    m.confirmations = &m.object->AddComponent<ConfirmationManager>();
    m.object->AddComponent<EnviromentManager>();
    m.object->AddComponent<GameQualityManager>();
    m.keys = &m.object->AddComponent<KeyboardControls>();
    return m;
}

// Needs the display and the reset points finished, since it copies their pointers into gm and
// hangs listeners on their buttons.
void WireMatchController(GameManager& gm, const MatchTemplates& templates, const ResetPoints& resets,
                         const MatchDisplay& d) {
    gm.rivalTemplate = templates.rivalBody;
    gm.watcherTemplate = templates.watcher;
    // The two sides differ in type: one fixed spot for the restart after a rival goal, a list of
    // spots after a goal by the player.
    gm.ballResetPlayer = resets.ballForPlayer;
    gm.ballResetRival = resets.ballForRival;
    gm.playerReset = resets.player;
    gm.rivalReset = resets.rival;
    gm.offensiveControls = d.match.offensiveControls;
    gm.defensiveControls = d.match.defensiveControls;
    gm.playerScoreTxts = {d.goal.playerScore};
    gm.rivalScoreTxts = {d.goal.rivalScore};
    // The overall score appears on three panels (in play, preview and after the match), so the
    // controller gets a list of labels rather than one.
    gm.globalScoreTxts = {d.match.globalScore, d.preview.score, d.postMatch.finalScore};
    gm.flags = d.match.flags;
    // The listeners outlive this call, so they keep a Ref by value and test it on every click
    // instead of capturing gm by reference.
    engine::Ref<GameManager> g = &gm;
    d.postMatch.restart->onClick.AddListener([g] {
        if (g) g->RestartWithCoins();
    });
    d.postMenu.next->onClick.AddListener([g] {
        if (g) g->GoBackToMain(true);
    });
    d.pause.abandon->onClick.AddListener([g] {
        // Abandoning starts from the pause panel, so the time scale goes back to 1 before leaving.
        // It stands outside the test of g and is therefore reset even if the controller is gone.
        engine::Time::SetTimeScale(1.f);
        if (g) g->AbandonMatch();
    });
}

// Fills the display component and its neighbours (timer, post menu, pause menu, confirmations)
// from the pieces BuildMatchDisplay made.
void WireDisplay(const MatchManager& m, const MatchDisplay& d) {
    InGameUIManager& ui = *m.display;
    ui.postMatchUI = d.postMatch.root;
    ui.postMatchRestartBtn = &d.postMatch.restart->gameObject();
    ui.postMatchContinueBtn = &d.postMatch.next->gameObject();
    ui.cantAffordUI = d.cantAfford.root;
    ui.cantAffordContinueBtn = &d.cantAfford.next->gameObject();
    ui.matchUI = d.match.root;
    ui.previewPanel = d.preview.root;
    ui.postMenuPanel = d.postMenu.root;
    ui.goldenGoalText = d.goldenGoal;
    ui.goldenBadge = d.match.goldenBadge;
    ui.goalPanel = d.goal.root;
    // The joystick must already have a child with the handle's name: the result of Find is
    // dereferenced at once.
    ui.handle = engine::AsRect(*d.match.joystick->transform().Find(playfieldNames::handle));
    ui.confirmations = m.confirmations;
    engine::Ref<InGameUIManager> uiRef = &ui;
    d.cantAfford.close->onClick.AddListener([uiRef] {
        if (uiRef) uiRef->CloseCantAfford();
    });
    // Going back takes the same path as the close button, so both ways out of the panel leave the
    // same state.
    d.cantAfford.root->AddComponent<engine::BackHandler>().onBack.AddListener([uiRef] {
        if (uiRef) uiRef->CloseCantAfford();
    });

    m.timer->timerText = d.match.clock;
    m.timer->previewTimer = d.preview.timer;
    m.postMenu->finalScore = d.postMenu.score;
    m.postMenu->resultText = d.postMenu.result;
    m.pause->pauseMenu = d.pause.root;
    engine::Ref<PauseMenu> pauseRef = m.pause;
    d.match.pause->onClick.AddListener([pauseRef] {
        if (pauseRef) pauseRef->PauseGame();
    });
    d.pause.resume->onClick.AddListener([pauseRef] {
        if (pauseRef) pauseRef->ResumeGame();
    });
    // The display's confirmations field points at this same component, so what it asks for uses
    // this template and canvas too.
    m.confirmations->confirmationUITemplate = d.confirmation;
    m.confirmations->canvas = &d.canvas->transform();
}

// Builds the strength bar as well as connecting the controls, so it belongs to one scene build and
// is not for rewiring.
void WirePlayerControls(engine::World& w, PlayerController& player, const MatchDisplay& d) {
    player.joystick = d.match.stick;
    player.forceFill = &BuildStrengthBar(w);
    engine::Ref<PlayerController> p = &player;
    // The action button reports press and release separately because the controller handles them
    // in two methods; the forward button needs just a completed click.
    d.match.action->onPress.AddListener([p] {
        if (p) p->OnActionButtonDown();
    });
    d.match.action->onRelease.AddListener([p] {
        if (p) p->OnActionButtonUp();
    });
    d.match.forward->onClick.AddListener([p] {
        if (p) p->ForwardBallBtn();
    });
}

// The camera fields must be assigned before SetUpMatchCameras, which receives cams together with
// the ball to follow up on them.
void WireCameras(engine::World& w, CamerasManager& cams, const MatchCameraRig& rig, const MatchBall& ball,
                 InGameUIManager& ui) {
    cams.playerCamera = rig.player;
    cams.rivalCamera = rig.rival;
    cams.mainCamera = rig.main;
    cams.postCamera = rig.post;
    cams.scorerCam = rig.scorer;
    cams.animateStart = true;
    cams.inGameUIManager = &ui;
    SetUpMatchCameras(w, cams, ball.object, ball.controller);
}

}  // namespace

// Comes first in BuildPlayfield, so both names are registered before any pitch or ball object is
// built. Names and indices come from the same header, which keeps them in step.
void SetUpMatchLayers() {
    engine::Layers::SetName(L::ballDetectionLayer, std::string(names::layers::ballDetection));
    engine::Layers::SetName(L::goalLayer, std::string(names::layers::goalLayer));
}

// Looks for the rival body and makes the whole set if it is absent: the first call in a new world
// creates, a second one just finds. The pointers are looked up afresh on each call, and with
// duplicate names the first template wins.
MatchTemplates EnsureMatchTemplates(engine::World& world) {
    auto find = [&](std::string_view name) -> GameObject* {
        for (GameObject* t : world.Templates())
            if (t->name == name) return t;
        return nullptr;
    };
    if (!find(playfieldNames::rivalBody)) CreateTemplates(world);
    MatchTemplates out;
    out.rivalBody = find(playfieldNames::rivalBody);
    out.watcher = find(playfieldNames::watcher);
    // The list follows the catalogue's order with one entry per definition, null where no template
    // has that name, so users must test the entries.
    for (const RivalDefinition& d : RivalCatalogue::Shared().All()) out.rivals.push_back(find(d.name));
    return out;
}

// Compares the uid held by the outfit component, not the template's name, and returns the first
// match. It creates the templates if needed, so it works before the playfield was ever built.
GameObject* FindRivalTemplate(engine::World& world, std::string_view uid) {
    for (GameObject* r : EnsureMatchTemplates(world).rivals)
        if (auto* fit = r ? r->GetComponent<RivalCustomizationScriptable>() : nullptr)
            if (fit->uid == uid) return r;
    return nullptr;
}

// The order follows the dependencies: the ball needs the pitch to aim at the rival's goal, and the
// display needs a price held by the manager.
void BuildPlayfield(engine::World& w) {
    SetUpMatchLayers();
    const MatchTemplates templates = EnsureMatchTemplates(w);
    const Pitch pitch = BuildPitch(w);
    const MatchBall ball = BuildBall(w, pitch);
    PlayerController& player = BuildPlayerFootballer(w);
    const ResetPoints resets = BuildResetPoints(w);
    const MatchCameraRig cameraRig = BuildMatchCameraRig(w);
    const MatchManager manager = BuildMatchManager(w);
    // The restart price is read from the GameManager just created, so the display is built with
    // the value the match itself holds.
    const MatchDisplay display = BuildMatchDisplay(w, manager.match->coinsToRestart);

    // From here on every piece exists. The power-ups come last because they need the manager, the
    // match panel and the pitch together.
    WireMatchController(*manager.match, templates, resets, display);
    WireDisplay(manager, display);
    manager.keys->player = &player;
    manager.keys->pauseMenu = manager.pause;
    WirePlayerControls(w, player, display);
    WireCameras(w, *manager.cameras, cameraRig, ball, *manager.display);
    (void)AddMatchPowerUps(w, *manager.object, display.match.root->transform(), pitch);
}

void RegisterPlayfieldScene(engine::World& world) {
    world.RegisterScene(std::string(names::scenes::playfield), BuildPlayfield);
}

}  // namespace game
