/*
 * Runs the menu's side of a training's round trip. StartTraining leaves a carrier with the chosen
 * definition and loads the training scene; back in the menu, Start looks for a summary, rates it
 * against its definition and destroys it. Awake must fill the list before Start, because the
 * rating finds the definition there by id.
 */
#include "game/training/TrainingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/MatchServices.h"
#include "game/names/Scenes.h"
#include "game/training/TrainingScriptable.h"

namespace game {

void TrainingManager::Awake() {
    // A list that already has entries is kept as it stands.
    if (allTrainings.empty())
        for (TrainingScriptable* t : EnsureTrainingTemplates(gameObject().world()))
            allTrainings.emplace_back(t);
}

void TrainingManager::Start() {
    energy = GetService<TrainingEnergy>(gameObject());
    std::vector<TrainingSummary*> found = gameObject().world().FindObjectsOfType<TrainingSummary>();
    if (found.empty()) return;
    if (found.size() > 1) engine::Log::Error("There is more than one TrainingSummary");
    TrainingSummary& sum = *found.front();
    AnalyzeResult(GetTrainingById(sum.trainingId), sum);
}

bool TrainingManager::StartTraining(const TrainingScriptable& training, TrainingReason reason) {
    // Asked before the carrier is made, so a refused start leaves no object behind. With no energy
    // controller the start is free.
    if (energy && !energy->CheckEnergy(1)) return false;
    engine::World& world = gameObject().world();
    (void)MakeTrainingCarrier(world, training, reason);
    world.LoadScene(std::string(names::scenes::trainingField));
    return true;
}

TrainingScriptable* TrainingManager::GetTrainingById(std::string_view id) const {
    for (const auto& t : allTrainings)
        if (t && t->trainingId == id) return t.get();
    return nullptr;
}

int TrainingManager::GetStars(const TrainingScriptable& t, const TrainingSummary& sum) {
    return RateResult(t.minOrMax, t.threeStarsMoM, t.twoStarsMoM, t.oneStarMoM, sum.result);
}

void TrainingManager::AnalyzeResult(const TrainingScriptable* training, TrainingSummary& sum) {
    engine::World& world = gameObject().world();
    // A summary nothing can rate is dropped: the season map's stars are never touched by it.
    if (!training) {
        engine::Log::Error("TrainingSummary names no training \"", sum.trainingId, "\"; dropped");
        world.Destroy(sum.gameObject());
        return;
    }
    const int stars = GetStars(*training, sum);
    auto* receiver = GetService<TrainingResultReceiver>(gameObject());
    // Other reasons, or no receiver, end in the log line. The receiver gets references, so the
    // summary's object is destroyed only after the call.
    if (sum.reason == TrainingReason::storyMode && receiver)
        receiver->OnTrainingEnded(*training, sum, stars);
    else
        engine::Log::Info("training \"", sum.trainingId, "\": result ", sum.result, ", ", stars, " stars");
    world.Destroy(sum.gameObject());
}

}  // namespace game
