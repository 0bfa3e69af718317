/*
 * Installs three callbacks on the season map and puts two adapter components on the manager
 * object, so that the map and the modes around it work together without knowing each other's
 * types. Control goes out through the callbacks, to the power-up chooser or the training manager,
 * and a training's rating comes back through the receiver. The manager's components are looked up
 * once, while connecting, so they must already be on the object by then. One missing then stays
 * missing for these links, and each link has its own fallback.
 */
#include "game/scenes/SeasonRoad.h"

#include "engine/core/Object.h"
#include "game/powerups/PUMenuManager.h"
#include "game/story/EnergyManager.h"
#include "game/story/StoryModeManager.h"
#include "game/training/TrainingManager.h"
#include "game/training/TrainingScriptable.h"

namespace game {

namespace {

// Copies the id, the three star thresholds and the success measure into the map's own type, so the
// map keeps no pointer to the training asset.
SeasonTraining ForTheMap(const TrainingScriptable& t) {
    SeasonTraining s;
    s.trainingId = t.trainingId;
    s.oneStarMoM = t.oneStarMoM;
    s.twoStarsMoM = t.twoStarsMoM;
    s.threeStarsMoM = t.threeStarsMoM;
    s.successMeasure = t.successMeasure;
    return s;
}

/// A story-mode training's rating, handed to the season map.
class SeasonTrainingReceiver final : public engine::Component, public TrainingResultReceiver {
    MM_COMPONENT(SeasonTrainingReceiver)
public:
    engine::Ref<StoryModeManager> season;

    void OnTrainingEnded(const TrainingScriptable& training, const TrainingSummary& sum, int stars) override {
        // If the season manager is gone by the time the training ends, the rating is dropped.
        if (StoryModeManager* s = season.get()) s->OnTrainingEnded(ForTheMap(training), sum.result, stars);
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// The footballer's energy, as the training starter asks for it.
class TrainingEnergyGate final : public engine::Component, public TrainingEnergy {
    MM_COMPONENT(TrainingEnergyGate)
public:
    engine::Ref<EnergyManager> energy;

    [[nodiscard]] bool CheckEnergy(int units) override {
        EnergyManager* e = energy.get();
        return !e || e->CheckEnergy(units);  // no energy controller: trainings are free
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace

void ConnectSeasonRoad(engine::GameObject& manager, StoryModeManager& season) {
    const engine::Ref<PUMenuManager> chooser = manager.GetComponent<PUMenuManager>();
    const engine::Ref<TrainingManager> trainings = manager.GetComponent<TrainingManager>();
    // Without a chooser the match starts straight away; an empty play function is then ignored.
    season.calls.chooseAndPlay = [chooser](std::function<void()> play) {
        if (PUMenuManager* c = chooser.get())
            c->ChooseAndPlay(std::move(play));
        else if (play)
            play();
    };
    // An unknown id and a missing training manager give the same answer, an empty optional.
    season.calls.findTraining = [trainings](std::string_view id) -> std::optional<SeasonTraining> {
        const TrainingScriptable* t = trainings ? trainings->GetTrainingById(id) : nullptr;
        if (!t) return std::nullopt;
        return ForTheMap(*t);
    };
    // An unknown id starts nothing. The value StartTraining returns is not passed on; the map
    // hears of the training through the receiver added below.
    season.calls.startTraining = [trainings](std::string_view id) {
        if (TrainingManager* tm = trainings.get())
            if (const TrainingScriptable* t = tm->GetTrainingById(id))
                (void)tm->StartTraining(*t, TrainingReason::storyMode);
    };
    manager.AddComponent<SeasonTrainingReceiver>().season = &season;
    manager.AddComponent<TrainingEnergyGate>().energy = manager.GetComponent<EnergyManager>();
}

}  // namespace game
