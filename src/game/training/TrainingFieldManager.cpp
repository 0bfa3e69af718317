/*
 * Frames a training session from the carried definition to the way back to the menu. Set-up copies
 * the definition, activates the props group and pitch, and enables the matching exercise, which
 * then calls back for its controls, scoreboard, start panel and pop-up words. At the end the
 * exercise makes a summary first and opens the finish panel second, since the panel reads its
 * stars and result from that summary. Pausing changes the global time scale, so both ways back to
 * the menu set it to normal again.
 */
#include "game/training/TrainingFieldManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/animations/InOutAnimUI.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/names/Scenes.h"
#include "game/names/TrainingFieldNames.h"
#include "game/services/AdService.h"
#include "game/training/TrainingControls.h"
#include "game/training/TrainingExercise.h"
#include "game/training/TrainingScriptable.h"

namespace game {

namespace fieldNames = names::trainingField;

namespace {
// An unset or destroyed reference is skipped, so callers can pass optional scene objects without
// checking them.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}
engine::Text* TextAtOrBelow(engine::GameObject& o) { return o.GetComponentInChildren<engine::Text>(true); }
}  // namespace

// [SECTION] set-up

void TrainingFieldManager::Start() {
    // The scene opened on its own (no carried definition) sets nothing up.
    if (auto* ts = gameObject().world().FindObjectOfType<TrainingScriptable>()) SetUpTraining(*ts);
}

void TrainingFieldManager::SetUpTraining(TrainingScriptable& ts) {
    engine::World& world = gameObject().world();
    trainingId = ts.trainingId;
    // A definition without a scene of its own uses the props group that carries its training id.
    sceneId = ts.sceneId.empty() ? ts.trainingId : ts.sceneId;
    reason = ts.reason;
    trainingTip = ts.trainingTip;
    minOrMax = ts.minOrMax;
    threeStarsMoM = ts.threeStarsMoM;
    twoStarsMoM = ts.twoStarsMoM;
    oneStarMoM = ts.oneStarMoM;

    // Stays null both without a holder and without a matching child; the two cases are handled
    // alike below.
    engine::Transform* group =
        scenesHolder ? scenesHolder->transform().Find(std::string(fieldNames::scenePrefix) + sceneId)
                     : nullptr;
    TrainingExercise* exercise = ExerciseFor(ts.trainingType);
    // A definition the scene cannot show goes back to the menu without a summary: nothing is rated.
    if (!group || !exercise) {
        engine::Log::Error("training \"", trainingId, "\": ",
                           !group ? "no props group \"TrainingScene-" + sceneId + "\""
                                  : std::string("no exercise for its type"),
                           "; back to the menu");
        // The definition is used up on this path too, so a later search for one does not find it
        // again.
        world.Destroy(ts.gameObject());
        world.LoadScene(std::string(names::scenes::main));
        return;
    }
    // Must come before the exercise is enabled: its Start looks for the props group among the
    // active children of the holder and would find none.
    group->gameObject().SetActive(true);
    BuildField(ts.field);
    // Makes the reference point to the exercise that was found, which may have come from the
    // component search and not from this field.
    if (ts.trainingType == TrainingType::defendedLongshot) defendedLongshotMan = exercise;
    active = exercise;
    exercise->SetEnabled(true);
    world.Destroy(ts.gameObject());
}

// The assigned references are tried first, and then the exercises on this object, so an exercise
// without a field of its own is found as well. The first match wins; null means that no exercise
// has this type.
TrainingExercise* TrainingFieldManager::ExerciseFor(TrainingType type) const {
    for (const auto* ref : {&coneSkipManager, &longShotMan, &juggleMan, &movingLsMan, &defendedLongshotMan})
        if (TrainingExercise* e = ref->get(); e && e->Type() == type) return e;
    for (TrainingExercise* e : gameObject().GetComponents<TrainingExercise>())
        if (e->Type() == type) return e;
    return nullptr;
}

void TrainingFieldManager::BuildField(const std::string& field) {
    engine::World& world = gameObject().world();
    engine::GameObject* holder = fieldHolder.get();
    if (!holder) return;
    // Clears out whatever pitch the holder contains, so the new copy does not end up on top of it.
    for (engine::Transform* child : holder->transform().Children()) world.Destroy(child->gameObject());
    engine::GameObject* pitch = defaultField.get();
    // An empty name means the default pitch and is no error. An unknown name is logged and also
    // falls back to the default, so the training can still be played.
    if (!field.empty()) {
        engine::GameObject* named = nullptr;
        for (const auto& t : fieldTemplates)
            if (t && t->name == field) named = t.get();
        if (!named)
            engine::Log::Error("training \"", trainingId, "\": no pitch \"", field, "\"; the default one");
        if (named) pitch = named;
    }
    if (!pitch) return;
    engine::GameObject& copy =
        world.Instantiate(*pitch, {.parent = &holder->transform(), .name = pitch->name});
    // The template may be inactive in the scene, so the copy is switched on explicitly.
    copy.SetActive(true);
}

// [SECTION] controls, scoreboard, start panel

void TrainingFieldManager::SetControls(PlayerController* p, bool joystick, bool buttons) {
    if (p)
        if (auto* controls = gameObject().GetComponent<TrainingControls>()) controls->SetPlayer(p);
    engine::GameObject* stick = joy.get();
    if (!stick) return;
    // Hides every widget beside the stick, and the stick itself, so that what an earlier call
    // showed does not remain. The two requested groups are switched on afterwards; in the opposite
    // order they would be hidden again.
    if (engine::Transform* widgets = stick->transform().parent())
        for (engine::Transform* c : widgets->Children()) c->gameObject().SetActive(false);
    Show(joy, joystick);
    Show(actionButtons, buttons);
}

void TrainingFieldManager::SetScoreboard(TrainingType type) {
    engine::GameObject* board = scoreboard.get();
    if (!board) return;
    // All layouts are hidden first, so just the chosen one is visible. Cone skipping gets the
    // timer, juggling the points, and the other types share the long-shot layout.
    for (engine::Transform* c : board->transform().Children()) c->gameObject().SetActive(false);
    engine::GameObject* layout = lsLayout.get();
    if (type == TrainingType::coneSkip || type == TrainingType::juggle) {
        const auto name = type == TrainingType::coneSkip ? fieldNames::timerLayout : fieldNames::pointsLayout;
        engine::Transform* t = board->transform().Find(name);
        // If the named layout is missing, the board opens without one and does not fall back to
        // the long-shot layout.
        layout = t ? &t->gameObject() : nullptr;
    }
    if (layout) layout->SetActive(true);
    board->SetActive(true);
}

void TrainingFieldManager::OpenStartScreen(std::function<void()> startAction, const std::string& startMsg,
                                           bool showTip) {
    engine::GameObject* panel = startScreen.get();
    if (!panel) return;
    if (engine::Transform* box = panel->transform().FindDeep(fieldNames::startTextBox))
        if (engine::Text* t = TextAtOrBelow(box->gameObject())) t->text = startMsg;
    if (engine::Transform* btn = panel->transform().FindDeep(fieldNames::startBtn))
        if (auto* button = btn->gameObject().GetComponent<engine::Button>()) {
            // The panel can be opened more than once; without this a click would also run the
            // actions of earlier openings.
            button->onClick.RemoveAllListeners();
            // The listener holds a reference that can be tested, not a bare pointer, because the
            // click comes later and this object may be gone by then.
            engine::Ref<TrainingFieldManager> self = this;
            button->onClick.AddListener([self, action = std::move(startAction), showTip] {
                if (self) self->OnStartButton(action, showTip);
            });
            engine::Ref<engine::GameObject> shown = panel;
            button->onClick.AddListener([shown] { Show(shown, false); });
        }
    panel->SetActive(true);
}

void TrainingFieldManager::OnStartButton(const std::function<void()>& action, bool showTip) {
    engine::GameObject* tipOriginal = tipTemplate.get();
    // Without a tip to show, or without the template or canvas it needs, the action runs at once,
    // so a missing tip never blocks the start.
    if (!showTip || !tipOriginal || !canvas) {
        if (action) action();
        return;
    }
    Show(startScreen, false);
    engine::GameObject& tip = SpawnText(*tipOriginal, *canvas, trainingTip);
    float inOut = 0.f;
    if (auto* anim = tip.GetComponent<InOutAnimUI>()) {
        // Set before the animation is enabled, so the duration is already in place when it begins.
        anim->stayDuration = trainingTipDuration;
        anim->SetEnabled(true);
        inOut = anim->GetInOutDuration();
    }
    // The action waits for the tip to come in, stay and go out. With 0.5 seconds for in and out
    // and a stay of 2 it runs after 2.5 seconds; without an animation component just the stay
    // counts.
    StartRoutine(RunAfter(inOut + trainingTipDuration, action));
}

// The action is taken by value, because the routine outlives the call: a reference into the
// button's listener could dangle once the listeners are removed.
engine::Routine TrainingFieldManager::RunAfter(float seconds, std::function<void()> action) {
    co_await engine::WaitSeconds{seconds};
    if (action) action();
}

void TrainingFieldManager::EnableControls() { Show(controlsScreen, true); }

// [SECTION] words and messages

engine::GameObject& TrainingFieldManager::SpawnText(const engine::GameObject& original,
                                                    engine::Transform& parent, const std::string& text) {
    // Returns the live copy, so that callers can still place it; the template itself stays
    // unchanged.
    engine::GameObject& copy = gameObject().world().Instantiate(original, {.parent = &parent});
    copy.SetActive(true);
    if (engine::Text* t = TextAtOrBelow(copy)) t->text = text;
    return copy;
}

void TrainingFieldManager::ShowTextOnScreen(const std::string& text) {
    if (onScreenTextTemplate && effectsPanel)
        SpawnText(*onScreenTextTemplate, *effectsPanel, UpperCase(text));
}

void TrainingFieldManager::SpawnRandomPositiveWord(const engine::Vec3& position) {
    // An empty list has no valid index to draw, so it ends here, as does a missing template or
    // canvas.
    if (positiveWords.empty() || !popUpTextTemplate || !worldCanvas) return;
    const std::string& word = positiveWords[std::size_t(engine::Random::Range(0, int(positiveWords.size())))];
    SpawnText(*popUpTextTemplate, *worldCanvas, word).transform().SetPosition(position);
}

void TrainingFieldManager::SpawnRandomWordAtPos(const std::vector<std::string>& words,
                                                const engine::Vec3& position) {
    if (words.empty() || !popUpTextTemplate || !worldCanvas) return;
    const std::string& word = words[std::size_t(engine::Random::Range(0, int(words.size())))];
    // The word is converted to upper case here, while SpawnRandomPositiveWord shows its words as
    // they are stored.
    SpawnText(*popUpTextTemplate, *worldCanvas, UpperCase(word)).transform().SetPosition(position);
}

// [SECTION] the end: summary, finish panel, abandon

TrainingSummary* TrainingFieldManager::Summary() const { return summary.get(); }

void TrainingFieldManager::MakeSummary(SuccessMeasure measure, float rawResult) {
    engine::World& world = gameObject().world();
    if (TrainingSummary* earlier = summary.get()) {
        // A raw result of -1 stands for an abandoned run and must not overwrite a finished one:
        // after a result of 7, a call with -1 leaves the 7 in place. In every other case the
        // earlier summary is destroyed and replaced, so one remains.
        if (rawResult == -1.f && earlier->result != -1.f) return;
        world.Destroy(earlier->gameObject());
    }
    summary = &MakeSummaryCarrier(world, measure, reason, rawResult, trainingId);
}

int TrainingFieldManager::StarsFor(float result) const {
    return RateResult(minOrMax, threeStarsMoM, twoStarsMoM, oneStarMoM, result);
}

void TrainingFieldManager::OpenFinishScreen() {
    engine::GameObject* panel = finishScreen.get();
    if (!panel) return;
    if (engine::Transform* btn = panel->transform().FindDeep(fieldNames::continueBtn))
        if (auto* button = btn->gameObject().GetComponent<engine::Button>()) {
            // Keeps a panel that is opened again from going back to the menu twice on one click.
            button->onClick.RemoveAllListeners();
            engine::Ref<TrainingFieldManager> self = this;
            button->onClick.AddListener([self] {
                if (self) self->GoBackToMenu();
            });
        }
    const TrainingSummary* sum = summary.get();
    // Without a summary the value is -1, so the comparison below is false from index 0 on and no
    // star is lit. With 2 stars, the images at 0 and 1 are shown and the one at 2 is hidden.
    const int stars = sum ? StarsFor(sum->result) : -1;
    for (std::size_t i = 0; i < finishStars.size(); ++i) Show(finishStars[i], int(i) < stars);
    if (engine::Text* t = resultTxt.get(); t && sum) {
        char number[32];
        const bool isTime = sum->successMeasure == SuccessMeasure::segundos;
        // Times keep two decimals and other results none: 12.5 becomes "12.50 SEGUNDOS", 7 points
        // become "7 PUNTOS", and a 7 without a measure is just "7". The buffer size limits what
        // snprintf writes.
        std::snprintf(number, sizeof number, isTime ? "%.2f" : "%.0f", double(sum->result));
        t->text = std::string(number) + (isTime                                          ? " SEGUNDOS"
                                         : sum->successMeasure == SuccessMeasure::puntos ? " PUNTOS"
                                                                                         : "");
    }
    Show(controlsScreen, false);
    panel->SetActive(true);
}

void TrainingFieldManager::AbandonTraining(SuccessMeasure measure) {
    // The -1 marks the run as abandoned, unless MakeSummary already holds a finished result, which
    // it then keeps.
    MakeSummary(measure, -1.f);
    // The run may be left while paused, and the paused time scale would otherwise carry over into
    // the menu.
    engine::Time::SetTimeScale(normalScale);
    gameObject().world().LoadScene(std::string(names::scenes::main));
}

void TrainingFieldManager::GoBackToMenu() {
    engine::Time::SetTimeScale(normalScale);
    gameObject().world().LoadScene(std::string(names::scenes::main));
    // The play is counted here and not in AbandonTraining, so an abandoned run does not add to it.
    // Without a shared service the step is skipped.
    if (AdService* ads = AdService::Shared()) {
        ads->AddPlayCount();
        ads->CheckPlayCount();
    }
}

// [SECTION] pause and preview

void TrainingFieldManager::PauseTraining() {
    engine::Time::SetTimeScale(pausedScale);
    Show(pauseUI, true);
    isPaused = true;
}

void TrainingFieldManager::UnPauseTraining() {
    Show(pauseUI, false);
    engine::Time::SetTimeScale(normalScale);
    isPaused = false;
}

void TrainingFieldManager::PreviewTraining() {
    CameraMovement* cam = cameraMovement.get();
    if (!cam) return;
    Show(startScreen, false);
    cam->PreviewMode();
    // The start panel returns once the camera's whole preview time has passed. Without a camera
    // the function has already returned, and the panel was never hidden.
    StartRoutine(ShowStartAfterPreview(cam->GetTotalPreviewDuration()));
}

engine::Routine TrainingFieldManager::ShowStartAfterPreview(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Show(startScreen, true);
}

}  // namespace game
