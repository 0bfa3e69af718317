/*
 * Plays the training scene unattended: it presses the buttons on the frame's panels and, while an
 * exercise runs, lets a behaviour chosen by exercise type do the playing. Update tries the finish,
 * failure and start panels in that order and ends the frame at the first press, so Drive is not
 * reached in such a frame. The reading delay and the gap between presses share a clock summed from
 * unscaled time, so a changed time scale does not stretch them.
 */
#include "game/training/TrainingBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/names/TrainingFieldNames.h"
#include "game/training/ConeSlalomBot.h"
#include "game/training/JuggleBot.h"
#include "game/training/TrainingExercise.h"
#include "game/training/TrainingFieldManager.h"
#include "game/training/TrainingShotBot.h"

namespace game {

namespace fieldNames = names::trainingField;

std::shared_ptr<TrainingBotBehaviour> MakeTrainingBotBehaviour(TrainingType type) {
    switch (type) {
        case TrainingType::coneSkip:
            return std::make_shared<ConeSlalomBot>();
        case TrainingType::juggle:
            return std::make_shared<JuggleBot>();
        case TrainingType::longShot:
        case TrainingType::movingLongshot:
        case TrainingType::defendedLongshot:
        case TrainingType::passing:
            return std::make_shared<TrainingShotBot>();
    }
    return nullptr;
}

bool TrainingBot::PressShown(engine::GameObject* panel, std::string_view button) {
    if (!panel || !panel->activeInHierarchy()) return false;
    // A person reads a panel before pressing on it.
    if (seenPanel.get() != panel) {
        // Another panel restarts the reading delay: with readingTime 1, one first seen at now =
        // 4.2 is not pressed before 5.2.
        seenPanel = panel;
        seenSince = now;
    }
    if (now < nextPressAt || now - seenSince < readingTime) return false;
    engine::Transform* t = panel->transform().FindDeep(button);
    auto* b =
        t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!b) return false;
    // Set before the click, so a refused one also waits out pressInterval before the next try.
    nextPressAt = now + pressInterval;
    b->Click();  // refused when not interactable or under a dialog, as a click would be
    return true;
}

void TrainingBot::Update() {
    now += engine::Time::unscaledDeltaTime();
    TrainingFieldManager* frame = gameObject().GetComponent<TrainingFieldManager>();
    TrainingExercise* exercise = frame ? frame->ActiveExercise() : nullptr;
    if (!exercise) return;
    // Chosen by the first active exercise and then kept. It stays null for a type without a
    // behaviour, hence the null tests below.
    if (!behaviour) behaviour = MakeTrainingBotBehaviour(exercise->Type());
    // The buttons a person presses between runs.
    if (PressShown(frame->finishScreen.get(), fieldNames::continueBtn)) return;
    // Looked up once (it is hidden, so under the canvas): a search every frame costs more than the exercise.
    if (!failureScreen && !isFailureSought) {
        // Set before the search, so a scene without this screen is searched once and not again.
        isFailureSought = true;
        if (engine::Transform* canvas = frame->canvas.get())
            if (engine::Transform* t = canvas->FindDeep(fieldNames::failureScreen))
                failureScreen = &t->gameObject();
    }
    if (PressShown(failureScreen.get(), fieldNames::retryBtn)) return;
    if (PressShown(frame->startScreen.get(), fieldNames::startBtn)) return;
    const bool playing = exercise->IsPlaying();
    // wasPlaying picks out the frame in which play begins, so OnRunStart comes before that run's
    // first Drive.
    if (behaviour && playing && !wasPlaying) behaviour->OnRunStart(*exercise);
    wasPlaying = playing;
    if (behaviour && playing) behaviour->Drive(*exercise, engine::Time::deltaTime());
}

void AttachTrainingBot(engine::World& world) {
    engine::GameObject* manager = world.Find(fieldNames::manager);
    if (manager && manager->GetComponent<TrainingFieldManager>() && !manager->GetComponent<TrainingBot>())
        manager->AddComponent<TrainingBot>();
}

}  // namespace game
