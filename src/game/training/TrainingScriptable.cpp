/*
 * Fills and rates the records that cross scene loads. Catalogue definitions become templates
 * through Assign, a chosen template is copied onto a carrier for the training scene, and the
 * outcome returns on a second carrier, whose result RateResult turns into stars.
 */
#include "game/training/TrainingScriptable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/KeepThisObject.h"
#include "game/names/Scenes.h"

namespace game {

void TrainingScriptable::Assign(const TrainingDefinition& d) {
    trainingId = d.trainingId;
    sceneId = d.sceneId;
    trainingType = d.trainingType;
    field = d.field;
    minOrMax = d.minOrMax;
    successMeasure = d.successMeasure;
    threeStarsMoM = d.threeStarsMoM;
    twoStarsMoM = d.twoStarsMoM;
    oneStarMoM = d.oneStarMoM;
    trainingTip = d.trainingTip;
}

std::string TrainingSummary::ToJson() const {
    engine::Json j;
    j["trainingId"] = trainingId;
    // Enums are written as their integer values, so reordering the enumerators changes this
    // output.
    j["reason"] = int(reason);
    j["successMeasure"] = int(successMeasure);
    // JSON has no form for NaN or infinity; both are written as the abandoned value.
    j["result"] = std::isfinite(result) ? double(result) : -1.0;
    return engine::DumpJson(j);
}

int RateResult(MinOrMax direction, float t3, float t2, float t1, float r) {
    // NaN needs its own test: it fails every comparison below and would otherwise rate as 0 stars.
    if (r == -1.f || std::isnan(r)) return -1;
    // Falling through a band means lying beyond its threshold, which the next band requires.
    if (direction == MinOrMax::max) return r <= t3 ? 3 : r <= t2 ? 2 : r <= t1 ? 1 : 0;
    // With thresholds 10, 6 and 3, a result of 7 fails the first test and passes the second,
    // giving 2 stars; 2 fails all three and gives 0.
    return r >= t3 ? 3 : r >= t2 ? 2 : r >= t1 ? 1 : 0;
}

TrainingScriptable& MakeTrainingCarrier(engine::World& world, const TrainingScriptable& training,
                                        TrainingReason reason) {
    engine::GameObject& carrier = world.CreateGameObject(std::string(names::carriers::trainingScriptable));
    auto& copy = carrier.AddComponent<TrainingScriptable>();
    // Copied field by field: a field added to the record must be added here as well as in Assign,
    // or the training scene sees its default.
    copy.trainingId = training.trainingId;
    copy.sceneId = training.sceneId;
    copy.trainingType = training.trainingType;
    copy.minOrMax = training.minOrMax;
    copy.threeStarsMoM = training.threeStarsMoM;
    copy.twoStarsMoM = training.twoStarsMoM;
    copy.oneStarMoM = training.oneStarMoM;
    copy.field = training.field;
    copy.trainingTip = training.trainingTip;
    copy.reason = reason;  // the unit word stays behind: the training scene does not show it
    carrier.AddComponent<engine::KeepThisObject>();
    return copy;
}

TrainingSummary& MakeSummaryCarrier(engine::World& world, SuccessMeasure measure, TrainingReason reason,
                                    float result, const std::string& trainingId) {
    engine::GameObject& carrier = world.CreateGameObject(std::string(names::carriers::trainingSummary));
    auto& sum = carrier.AddComponent<TrainingSummary>();
    sum.successMeasure = measure;
    sum.reason = reason;
    sum.result = result;
    sum.trainingId = trainingId;
    carrier.AddComponent<engine::KeepThisObject>();
    return sum;
}

std::vector<TrainingScriptable*> EnsureTrainingTemplates(engine::World& world) {
    std::vector<TrainingScriptable*> out;
    for (const TrainingDefinition& d : TrainingCatalogue::Shared().All()) {
        TrainingScriptable* made = nullptr;
        for (engine::GameObject* t : world.Templates())
            if (auto* ts = t->GetComponent<TrainingScriptable>(); ts && ts->trainingId == d.trainingId)
                made = ts;
        // A template found by its id is reused without a new Assign, so repeated calls neither
        // duplicate it nor reset its values.
        if (!made) {
            engine::GameObject& t = world.CreateTemplate("Training-" + d.trainingId);
            made = &t.AddComponent<TrainingScriptable>();
            made->Assign(d);
        }
        out.push_back(made);
    }
    return out;
}

}  // namespace game
