#pragma once
// "TrainingField" headless with one of the shipped shooting or passing trainings carried in, as the
// season map starts it: seeded, in-memory preferences, quiet log, fixed frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/training/TrainingControls.h"
#include "game/training/TrainingFieldManager.h"
#include "game/training/TrainingScriptable.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

class ShotTrainingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(11);
        engine::Layers::Reset();
        RegisterGameScenes(world);
        world.RegisterScene("Main", [](engine::World&) {});
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetFixedDeltaTime(engine::Time::kBaseFixedDeltaTime);
    }

    /// Loads the training trainingId and runs its first frame; its exercise is E.
    template <class E>
    E& Load(std::string_view trainingId) {
        EXPECT_TRUE(PrepareTrainingCarrier(world, trainingId)) << trainingId;
        world.LoadSceneNow("TrainingField");
        manager = world.Find("Manager");
        frame = manager->GetComponent<TrainingFieldManager>();
        world.Step(kFrame);
        E* e = manager->GetComponent<E>();
        EXPECT_TRUE(e && e->IsEnabled()) << trainingId;
        group = e->exerciseParent.get();
        return *e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void RunFor(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
    /// Steps frames until that much real time has passed.
    void RunReal(double seconds) {
        const double end = engine::Time::unscaledTime() + seconds - 1e-6;
        while (engine::Time::unscaledTime() < end) world.Step(kFrame);
    }
    BallController& Ball() { return *group->GetComponentInChildren<BallController>(); }
    PlayerController& Player() { return *group->GetComponentInChildren<PlayerController>(); }
    engine::Transform& Find(std::string_view path) { return *group->transform().FindDeep(path); }
    void Send(std::string_view message) { manager->SendMessage(message); }
    /// The summary's result, or NaN when there is none.
    [[nodiscard]] float Result() const {
        TrainingSummary* s = frame->Summary();
        return s ? s->result : std::numeric_limits<float>::quiet_NaN();
    }
    [[nodiscard]] bool HasSummary() const { return frame->Summary() != nullptr; }

    engine::World world;
    engine::GameObject* manager = nullptr;
    engine::GameObject* group = nullptr;
    TrainingFieldManager* frame = nullptr;
};

}  // namespace game::test
