#pragma once
// A "Playfield" world for the match tests: seeded, in-memory preferences, quiet log, fixed frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/BallController.h"
#include "game/match/CamerasManager.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchServices.h"
#include "game/match/MatchSettings.h"
#include "game/match/PlayerController.h"
#include "game/match/TimerController.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/PlayfieldScene.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

/// Coins on "Manager".
class CoinsDouble : public engine::Component, public CoinSpender {
    MM_COMPONENT(CoinsDouble)
public:
    int coins = 0;
    int spendCalls = 0;
    bool TryToSpend(int quantity) override {
        ++spendCalls;
        if (coins < quantity) return false;
        coins -= quantity;
        return true;
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// The shared advert manager; the rewarded advert completes when the test says so.
class AdsDouble : public AdService {
public:
    int playCounts = 0, checks = 0, adsShown = 0;
    std::function<void()> pendingReward;
    void AddPlayCount() override { ++playCounts; }
    void CheckPlayCount() override { ++checks; }
    void ShowAdAndThen(std::function<void()> action) override {
        ++adsShown;
        pendingReward = std::move(action);
    }
};

/// Counts "OnBallShot" on "Manager".
class ShotListener : public engine::Component {
    MM_COMPONENT(ShotListener)
public:
    int shots = 0;
    bool ReceiveMessage(std::string_view m) override {
        if (m != "OnBallShot") return false;
        ++shots;
        return true;
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(7);
        engine::Layers::Reset();
        RegisterPlayfieldScene(world);
        world.RegisterScene("Main", [](engine::World&) {});
    }
    void TearDown() override {
        AdService::SetShared(nullptr);
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetFixedDeltaTime(engine::Time::kBaseFixedDeltaTime);
    }

    /// The coins double in place of the scene's own normicoins, on "Manager".
    CoinsDouble& AddCoinsDouble() {
        while (auto* spender = GetService<CoinSpender>(*manager))
            world.Destroy(*dynamic_cast<engine::Component*>(spender));
        return manager->AddComponent<CoinsDouble>();
    }
    /// Loads the scene; the match controller starts at the first frame.
    void Load() {
        world.LoadSceneNow("Playfield");
        manager = world.Find("Manager");
        gm = manager->GetComponent<GameManager>();
    }
    /// Loads, runs the first frame and skips the camera introduction. The match-flow tests score
    /// their goals themselves, so the rival stands still unless a test wants it playing.
    void LoadAndPlay(bool rivalPlays = false) {
        Load();
        world.Step(kFrame);
        Cams().StartMatch();
        if (!rivalPlays)
            if (AIController* ai = gm->RivalController()) ai->SetStayStill(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    /// Steps frames until that much real time has passed.
    void RunReal(double seconds) {
        const double end = engine::Time::unscaledTime() + seconds - 1e-6;
        while (engine::Time::unscaledTime() < end) world.Step(kFrame);
    }
    void StoreSettings(const MatchSettings& s) { savedKeys::matchSettings.Set(s.ToJson()); }

    CamerasManager& Cams() { return *manager->GetComponent<CamerasManager>(); }
    InGameUIManager& Ui() { return *manager->GetComponent<InGameUIManager>(); }
    TimerController& Timer() { return *manager->GetComponent<TimerController>(); }
    BallController& Ball() { return *world.FindWithTag("Ball")->GetComponent<BallController>(); }
    engine::GameObject& Player() { return *world.FindWithTag("Player"); }
    PlayerController& PlayerCtl() { return *Player().GetComponent<PlayerController>(); }
    AIController& RivalCtl() { return *gm->RivalController(); }
    engine::GameObject* Rival(std::string_view uid) { return FindRivalTemplate(world, uid); }

    /// A goal, then the pause on real time.
    void GoalAndPause(GoalSide side) {
        gm->OnGoal(side);
        RunReal(gm->goalCelebDuration + 0.05);
    }

    engine::World world;
    engine::GameObject* manager = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace game::test
