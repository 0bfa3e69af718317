#pragma once
// In "Main" on "Manager": starts a training (a carrier with the definition, then "TrainingField") and,
// before the season map's first frame, rates the summary the training left and hands it on.
// The season map and the energy implement the two narrow interfaces below on the same object; with
// no receiver the summary is rated, logged and dropped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

class TrainingScriptable;
class TrainingSummary;

/// The energy controller (EnergyManager): whether that many units are left.
class TrainingEnergy {
public:
    virtual ~TrainingEnergy() = default;
    [[nodiscard]] virtual bool CheckEnergy(int units) = 0;
};

/// The season map (StoryModeManager): a training level's result screen, rewards and progress.
class TrainingResultReceiver {
public:
    virtual ~TrainingResultReceiver() = default;
    /// stars: −1 (abandoned), 0 … 3. Both records live only for the call.
    virtual void OnTrainingEnded(const TrainingScriptable& training, const TrainingSummary& sum,
                                 int stars) = 0;
};

class TrainingManager : public engine::Component {
    MM_COMPONENT(TrainingManager)
public:
    std::vector<engine::Ref<TrainingScriptable>> allTrainings;  // every definition that can start
    TrainingEnergy* energy = nullptr;                           // on the same object; looked up at Start

    /// With the post-match dispatcher, before the season map reads its progress.
    [[nodiscard]] int ExecutionOrder() const override { return -50; }
    void Awake() override;
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// Needs one unit of energy (when there is an energy controller); leaves the carrier and loads
    /// "TrainingField". Returns whether it started.
    bool StartTraining(const TrainingScriptable& training, TrainingReason reason);
    [[nodiscard]] TrainingScriptable* GetTrainingById(std::string_view id) const;
    [[nodiscard]] static int GetStars(const TrainingScriptable& training, const TrainingSummary& sum);
    /// Rates, hands a story-mode summary to the season map, and destroys the summary's object.
    void AnalyzeResult(const TrainingScriptable* training, TrainingSummary& sum);
};

}  // namespace game
