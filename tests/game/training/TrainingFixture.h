#pragma once
// A world with the real "TrainingField" and a small "Main" (the training starter, and a season-map
// double when a test wants one), in-memory preferences, quiet log, fixed frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/names/Tags.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/services/AdService.h"
#include "game/training/TrainingFieldManager.h"
#include "game/training/TrainingManager.h"
#include "game/training/TrainingScriptable.h"

namespace game::test {

/// The season map as the training starter sees it: records every hand-over.
class SeasonMapDouble : public engine::Component, public TrainingResultReceiver {
    MM_COMPONENT(SeasonMapDouble)
public:
    struct Call {
        std::string trainingId;
        float result;
        int stars;
    };
    std::vector<Call> calls;
    void OnTrainingEnded(const TrainingScriptable& t, const TrainingSummary& sum, int stars) override {
        calls.push_back({t.trainingId, sum.result, stars});
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class AdCounter : public AdService {
public:
    int playCounts = 0;
    void AddPlayCount() override { ++playCounts; }
    void CheckPlayCount() override {}
    void ShowAdAndThen(std::function<void()>) override {}
};

class TrainingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(3);
        engine::Layers::Reset();
        (void)engine::InstallInterface(world);
        RegisterTrainingFieldScene(world);
        world.RegisterScene("Main", [this](engine::World& w) {
            engine::GameObject& m = w.CreateGameObject("Manager");
            m.tag = names::tags::manager;
            if (withSeasonMap) seasonMap = &m.AddComponent<SeasonMapDouble>();
            starter = &m.AddComponent<TrainingManager>();
        });
        AdService::SetShared(&ads);
    }
    void TearDown() override {
        AdService::SetShared(nullptr);
        engine::Time::SetTimeScale(1.f);
    }

    /// Carrier, scene, first frame: the exercise of that training waits at its start panel.
    void Load(const std::string& trainingId, TrainingReason reason = TrainingReason::storyMode) {
        ASSERT_TRUE(PrepareTrainingCarrier(world, trainingId, reason));
        world.LoadSceneNow("TrainingField");
        Frames(1);
        frame = world.Find("Manager")->GetComponent<TrainingFieldManager>();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->ActiveExercise(), nullptr);
    }
    /// The start panel's button, then the tip's time when one is shown.
    void Start() {
        frame->ActiveExercise()->StartTraining();
        frame->startScreen->SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    std::vector<TrainingSummary*> Summaries() { return world.FindObjectsOfType<TrainingSummary>(); }

    engine::World world;
    AdCounter ads;
    bool withSeasonMap = true;
    SeasonMapDouble* seasonMap = nullptr;
    TrainingManager* starter = nullptr;
    TrainingFieldManager* frame = nullptr;
};

}  // namespace game::test
