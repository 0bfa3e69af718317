#pragma once
// The scripted person of the trainings (--bot): on "TrainingField"'s "Manager", it presses the frame's
// buttons as a person would (start, retry, continue; at most twice a second) and hands play to the
// behaviour of the exercise in play, which touches only what a person touches: the stick, the action
// button, or the pointer (mouse or finger) for juggling.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

class TrainingExercise;
class TrainingFieldManager;

/// One exercise's play. Drive runs every frame while the exercise IsPlaying.
class TrainingBotBehaviour {
public:
    virtual ~TrainingBotBehaviour() = default;
    virtual void Drive(TrainingExercise& exercise, float dt) = 0;
    /// A new run starts (first run and every retry).
    virtual void OnRunStart(TrainingExercise& exercise) { (void)exercise; }
};

/// The behaviour for an exercise type, or null when the bot cannot play it yet.
[[nodiscard]] std::shared_ptr<TrainingBotBehaviour> MakeTrainingBotBehaviour(TrainingType type);

class TrainingBot : public engine::Component {
    MM_COMPONENT(TrainingBot)
public:
    float pressInterval = 0.5f;  // seconds between two presses of the frame's buttons
    float readingTime = 1.f;     // seconds a panel is shown before the bot presses on it

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    bool PressShown(engine::GameObject* panel, std::string_view button);

    std::shared_ptr<TrainingBotBehaviour> behaviour;  // shared: a copied bot plays along with the original
    engine::Ref<engine::GameObject> failureScreen;    // the cone slalom's, when the scene has one
    bool isFailureSought = false;
    engine::Ref<engine::GameObject> seenPanel;  // the panel last found shown, since seenSince
    double seenSince = 0.0;
    double now = 0.0, nextPressAt = 0.5;
    bool wasPlaying = false;
};

/// Adds the training bot to the scene's "Manager" (what --bot does in "TrainingField").
void AttachTrainingBot(engine::World& world);

}  // namespace game
