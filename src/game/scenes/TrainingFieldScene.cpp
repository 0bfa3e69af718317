/*
 * Assembles the training scene and connects its parts. BuildTrainingField first creates the
 * pitches, props, camera, manager and interface, and only then runs the wiring functions, which
 * store pointers from one part in another and so need both to exist. After that the frame, the
 * exercises and the footballers reach the interface through those stored pointers, while button
 * presses travel back through listeners. The registered builder runs when the scene is loaded;
 * PrepareTrainingCarrier is called before that, to leave behind which training to play.
 */
#include "game/scenes/TrainingFieldScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Modal.h"
#include "game/collection/InventoryManager.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/match/WidgetJoystick.h"
#include "game/names/StartupNames.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingDisplay.h"
#include "game/scenes/TrainingProps.h"
#include "game/services/SoundManager.h"
#include "game/training/TrainingControls.h"
#include "game/training/TrainingExCones.h"
#include "game/training/TrainingExDefendedLongshot.h"
#include "game/training/TrainingExJuggle.h"
#include "game/training/TrainingExLongShot.h"
#include "game/training/TrainingExMovingLongShot.h"
#include "game/training/TrainingExPassing.h"
#include "game/training/TrainingFieldManager.h"
#include "game/training/TrainingScriptable.h"
#include "game/training/TrainingToolTimer.h"

namespace game {

using engine::GameObject;
namespace fieldNames = game::names::trainingField;

namespace {

// Carries the manager's parts from BuildManager to the wiring. It owns none of them: the
// components live and die with the object.
struct TrainingManagerObject {
    GameObject* object = nullptr;
    TrainingFieldManager* frame = nullptr;
    TrainingControls* controls = nullptr;
    TrainingToolTimer* timer = nullptr;
};

/// Every exercise the scene can run, disabled: set-up enables the one the training names.
template <class E>
E& AddExercise(GameObject& manager) {
    // The returned reference lets the caller store or configure the exercise while it is still
    // disabled.
    E& e = manager.AddComponent<E>();
    e.SetEnabled(false);
    return e;
}

void AddExercises(GameObject& manager, TrainingFieldManager& frame) {
    frame.longShotMan = &AddExercise<TrainingExLongShot>(manager);
    frame.movingLsMan = &AddExercise<TrainingExMovingLongShot>(manager);
    // Passing is configured in place and gets no pointer in the frame here, unlike the other
    // exercises; it stays reachable as a component of the manager.
    AddExercise<TrainingExPassing>(manager).spawnableWords = {"¡Buen pase!", "¡Al pie!", "¡Preciso!",
                                                              "¡Qué toque!"};
    frame.defendedLongshotMan = &AddExercise<TrainingExDefendedLongshot>(manager);
    // The cast is valid only because the line above has just stored exactly this type in the
    // field. Storing another exercise there would make it undefined behaviour.
    static_cast<TrainingExDefendedLongshot&>(*frame.defendedLongshotMan).onGoalMsgs = {
        "¡Golazo!", "¡Qué disparo!", "¡Imparable!", "¡A la escuadra!"};
    frame.coneSkipManager = &AddExercise<TrainingExCones>(manager);
    frame.juggleMan = &AddExercise<TrainingExJuggle>(manager);
}

/// Every footballer of the props groups steers with the on-screen stick and shows its charge on the bar.
void WireFootballers(engine::World& w, GameObject& scenesHolder, const TrainingDisplay& d) {
    engine::Transform* fill = nullptr;
    // The props groups are inactive at this point, so the search passes true to take in their
    // footballers as well.
    for (PlayerController* p : scenesHolder.GetComponentsInChildren<PlayerController>(true)) {
        p->joystick = d.controls.stick;
        // The bar is built when the first footballer is found and then shared by the rest: three
        // footballers still give one bar, and a catalogue without any gives none.
        if (!fill) fill = &BuildStrengthBar(w);
        p->forceFill = fill;
    }
}

// The start panel is shared with the frame, which gets the same object in WireFrame, so either can
// show or hide it. The failure panel and its buttons are passed to this exercise alone.
void WireCones(TrainingExCones& cones, const TrainingDisplay& d) {
    cones.startScreen = d.start.root;
    cones.failureScreen = d.failure.root;
    cones.failureTxt = d.failure.text;
    cones.retryBtn = d.failure.retry;
    cones.abandonBtn = d.failure.abandon;
}

TrainingManagerObject BuildManager(engine::World& w) {
    TrainingManagerObject m;
    m.object = &w.CreateGameObject(std::string(fieldNames::manager));
    m.object->tag = names::tags::manager;
    m.frame = &m.object->AddComponent<TrainingFieldManager>();
    AddInventoryComponents(*m.object);  // juggling dresses its figure
    m.controls = &m.object->AddComponent<TrainingControls>();
    m.timer = &m.object->AddComponent<TrainingToolTimer>();
    // Runs after the frame is added, because it writes the exercises into the frame's fields.
    AddExercises(*m.object, *m.frame);
    return m;
}

void WireFrame(TrainingFieldManager& f, const TrainingDisplay& d) {
    f.pauseUI = d.pausePanel.root;
    f.startScreen = d.start.root;
    f.finishScreen = d.finish.root;
    f.controlsScreen = d.controls.root;
    f.joy = d.controls.joystick;
    f.actionButtons = d.controls.actionButtons;
    f.scoreboard = d.scoreboard.root;
    f.lsLayout = d.scoreboard.lsLayout;
    f.canvas = &d.canvas->transform();
    f.worldCanvas = &d.worldCanvas->transform();
    f.effectsPanel = &d.effectsPanel->transform();
    f.tipTemplate = d.templates.tip;
    f.popUpTextTemplate = d.templates.popUp;
    f.onScreenTextTemplate = d.templates.onScreen;
    f.resultTxt = d.finish.result;
    // The order is kept, so the frame's first entry is the leftmost star and lighting the first n
    // fills the row from the left.
    for (GameObject* s : d.finish.stars) f.finishStars.emplace_back(s);
    const auto words = TrainingCatalogue::Shared().PraiseWords();
    // The words are copied into the frame's own list. BuildTrainingField later hands that list to
    // juggling, so this has to run first.
    f.positiveWords.assign(words.begin(), words.end());
}

void WireButtons(const TrainingManagerObject& m, const TrainingDisplay& d) {
    // Each listener keeps a checked reference instead of the raw pointer, so a press after the
    // manager is gone has no effect.
    engine::Ref<TrainingFieldManager> f = m.frame;
    d.pause->onClick.AddListener([f] {
        // A press while already paused is dropped, so PauseTraining does not run twice before a
        // resume.
        if (f && !f->IsPaused()) f->PauseTraining();
    });
    d.pausePanel.resume->onClick.AddListener([f] {
        if (f) f->UnPauseTraining();
    });
    d.pausePanel.abandon->onClick.AddListener([f] {
        if (f) f->AbandonGeneric();
    });
    d.start.preview->onClick.AddListener([f] {
        if (f) f->PreviewTraining();
    });
    engine::Ref<TrainingControls> c = m.controls;
    // Press and release are reported separately, not as one click, so the controls can tell how
    // long the button is held, which a charged shot needs.
    d.controls.action->onPress.AddListener([c] {
        if (c) c->ActionButtonDown();
    });
    d.controls.action->onRelease.AddListener([c] {
        if (c) c->ActionButtonUp();
    });
    m.timer->timerTxt = d.scoreboard.timer;
    d.pausePanel.root->AddComponent<engine::Modal>();
}

}  // namespace

void BuildTrainingField(engine::World& w) {
    SetUpMatchLayers();
    // Only a scene started on its own needs this; after the start-up scene the kept one wins.
    if (!SoundManager::sharedInstance)
        w.CreateGameObject(std::string(names::startup::soundManager))
            .AddComponent<SoundManager>()
            .LoadDefaultClips();
    const TrainingCatalogue& catalogue = TrainingCatalogue::Shared();
    const TrainingPitches pitches = BuildTrainingPitches(w);
    GameObject& fieldHolder = w.CreateGameObject(std::string(fieldNames::fieldHolder));
    GameObject& scenesHolder = BuildScenesHolder(w, catalogue);
    GameObject& camera = BuildTrainingCamera(w);
    const TrainingManagerObject manager = BuildManager(w);
    const TrainingDisplay display = BuildTrainingDisplay(w);

    TrainingFieldManager& frame = *manager.frame;
    frame.scenesHolder = &scenesHolder;
    frame.fieldHolder = &fieldHolder;
    // Calling front() on an empty list is undefined, so without pitches the default field is null.
    // Otherwise it is the first pitch of the catalogue's list.
    frame.defaultField = pitches.pitches.empty() ? nullptr : pitches.pitches.front();
    for (GameObject* p : pitches.pitches) frame.fieldTemplates.emplace_back(p);
    frame.cameraMovement = camera.GetComponent<CameraMovement>();
    WireFrame(frame, display);
    WireButtons(manager, display);
    // Must follow BuildScenesHolder, which creates the footballers, and BuildTrainingDisplay,
    // which creates their stick.
    WireFootballers(w, scenesHolder, display);
    if (auto* cones = manager.object->GetComponent<TrainingExCones>()) WireCones(*cones, display);
    if (auto* juggle = manager.object->GetComponent<TrainingExJuggle>()) {
        juggle->pointsTxt = display.scoreboard.points;
        juggle->wordTemplate = display.templates.popUp;
        juggle->worldCanvas = &display.worldCanvas->transform();
        // Reads the list that WireFrame filled above; moved before that call, juggling would be
        // left without words.
        juggle->wordsToSpawn = frame.positiveWords;
    }
}

// Nothing is built at this point: the world is only told which function builds the scene of that
// name.
void RegisterTrainingFieldScene(engine::World& world) {
    world.RegisterScene(std::string(names::scenes::trainingField), BuildTrainingField);
}

bool PrepareTrainingCarrier(engine::World& world, std::string_view trainingId, TrainingReason reason) {
    // The id has to match exactly, and the first match ends the search. The carrier is left in the
    // world, so its return value is not needed; loading the scene stays with the caller. An
    // unknown id leaves no carrier.
    for (TrainingScriptable* t : EnsureTrainingTemplates(world))
        if (t->trainingId == trainingId) {
            (void)MakeTrainingCarrier(world, *t, reason);
            return true;
        }
    engine::Log::Error("no training \"", trainingId, "\" in assets/trainings.json");
    return false;
}

}  // namespace game
