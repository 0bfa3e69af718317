#pragma once
// The two records that travel between "Main" and "TrainingField" on carrier objects (each with a
// KeepThisObject): the chosen training's definition ("TrainingScriptable") into the training scene, and
// its outcome ("TrainingSummary") back. The definitions themselves are templates made once per world
// from assets/trainings.json (MakeTrainingTemplates).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

class TrainingScriptable : public engine::Component {
    MM_COMPONENT(TrainingScriptable)
public:
    std::string trainingId;
    std::string sceneId;  // empty: trainingId names the props group
    TrainingType trainingType = TrainingType::coneSkip;
    std::string field;  // the pitch template's name; empty: the frame's defaultField
    MinOrMax minOrMax = MinOrMax::min;
    std::string successMeasure;  // the unit word ("segundos", "toques")
    float threeStarsMoM = 0.f, twoStarsMoM = 0.f, oneStarMoM = 0.f;
    std::string trainingTip;
    TrainingReason reason = TrainingReason::none;  // set on the carried copy

    /// The record's values from an authored definition (reason stays none).
    void Assign(const TrainingDefinition& d);
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class TrainingSummary : public engine::Component {
    MM_COMPONENT(TrainingSummary)
public:
    SuccessMeasure successMeasure = SuccessMeasure::none;  // carried, not used by the rating
    TrainingReason reason = TrainingReason::none;
    float result = 0.f;  // the exercise's raw score; −1: abandoned
    std::string trainingId;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
    /// {"trainingId":…,"reason":…,"successMeasure":…,"result":…} on one line (--summary).
    [[nodiscard]] std::string ToJson() const;
};

/// Stars for a raw result: −1 (abandoned, not a number, or in no band), 0, 1, 2 or 3. With max the
/// thresholds are greatest values (r ≤ T3 → 3 …), with min least scores (r ≥ T3 → 3 …); each band
/// after the first also needs r beyond the previous threshold.
[[nodiscard]] int RateResult(MinOrMax direction, float three, float two, float one, float result);

/// A new carrier object named "TrainingScriptable" holding a copy of training with reason, kept across
/// the next scene load.
TrainingScriptable& MakeTrainingCarrier(engine::World& world, const TrainingScriptable& training,
                                        TrainingReason reason);
/// A new carrier "TrainingSummary" with the outcome, kept across the next scene load.
TrainingSummary& MakeSummaryCarrier(engine::World& world, SuccessMeasure measure, TrainingReason reason,
                                    float result, const std::string& trainingId);

/// The templates of every definition of the shared catalogue, made once per world (found again when
/// made before), in the file's order.
std::vector<TrainingScriptable*> EnsureTrainingTemplates(engine::World& world);

}  // namespace game
