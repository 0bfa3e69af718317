#pragma once
// A headless "TrainingField" stand-in for the shooting and passing exercises: the grass and its walls,
// one props group from the shipped layouts under "ScenesHolder", the match camera's follow, and
// "Manager" with a frame double and the exercise component, enabled as set-up enables it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/BallController.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingShotProps.h"
#include "game/training/ExerciseFrame.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

/// The frame, as far as the exercises use it: records what they ask for.
class FrameDouble final : public engine::Component, public ExerciseFrame {
    MM_COMPONENT(FrameDouble)
public:
    engine::Ref<PlayerController> controlled;
    bool joystickShown = false, buttonsShown = false, shotsScoreboard = false, controlsEnabled = false;
    std::function<void()> startAction;
    std::string goalText;
    bool showTip = false;
    std::vector<std::string> onScreen, popUps;
    std::vector<float> results;  // one per finished run
    int finishScreens = 0;

    void SetControls(PlayerController* p, bool joystick, bool buttons) override {
        if (p) controlled = p;
        joystickShown = joystick, buttonsShown = buttons;
    }
    void SetShotsScoreboard() override { shotsScoreboard = true; }
    void OpenStartScreen(std::function<void()> start, const std::string& text, bool tip) override {
        startAction = std::move(start), goalText = text, showTip = tip;
    }
    void EnableControls() override { controlsEnabled = true; }
    void ShowTextOnScreen(const std::string& text) override { onScreen.push_back(text); }
    void SpawnRandomPositiveWord(const engine::Vec3&) override { popUps.push_back("positive"); }
    void SpawnRandomWordAtPos(const std::vector<std::string>& words, const engine::Vec3&) override {
        popUps.push_back(words.empty() ? "" : words.front());
    }
    void FinishRun(float rawResult) override {
        results.push_back(rawResult);
        ++finishScreens;
    }
    [[nodiscard]] engine::Text* ShotsCounter() const override { return nullptr; }
    [[nodiscard]] engine::Text* GoalsCounter() const override { return nullptr; }
    void ActionButtonDown() override {
        if (controlled) controlled->OnActionButtonDown();
        gameObject().SendMessage("OnActionButtonDown");
    }
    void ActionButtonUp() override {
        if (controlled) controlled->OnActionButtonUp();
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class ShotTrainingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::Random::Seed(11);
        engine::Layers::Reset();
        SetUpMatchLayers();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetFixedDeltaTime(engine::Time::kBaseFixedDeltaTime);
    }

    /// Builds the stage with the props group sceneId and the exercise E, enabled; runs one frame.
    template <class E>
    E& Build(std::string_view sceneId) {
        BuildGround();
        engine::GameObject& holder = world.CreateGameObject("ScenesHolder");
        group = BuildShotPropsGroup(world, holder.transform(), sceneId);
        EXPECT_NE(group, nullptr) << sceneId;
        engine::GameObject& cam = world.CreateGameObject("Main Camera");
        cam.transform().SetPosition(engine::Vec3(0.f, 15.9f, -10.f));
        cam.AddComponent<CameraMovement>();
        manager = &world.CreateGameObject("Manager");
        frame = &manager->AddComponent<FrameDouble>();
        E& exercise = manager->AddComponent<E>();
        exercise.SetEnabled(false);
        if (group) group->SetActive(true);
        exercise.SetEnabled(true);
        world.Step(kFrame);
        return exercise;
    }
    void BuildGround() {
        engine::GameObject& field = world.CreateGameObject("Field");
        field.transform().SetPosition(engine::Vec3(0.f, -0.5f, 0.f));
        field.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(46.f, 1.f, 32.f));
        for (float z : {-14.5f, 14.5f}) {
            engine::GameObject& wall = world.CreateGameObject("Wall");
            wall.transform().SetPosition(engine::Vec3(0.f, 4.f, z));
            wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(46.f, 8.f, 1.f));
        }
        for (float x : {-22.f, 22.f}) {
            engine::GameObject& wall = world.CreateGameObject("Wall");
            wall.transform().SetPosition(engine::Vec3(x, 4.f, 0.f));
            wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(1.f, 8.f, 30.f));
        }
    }
    /// The start button, as the frame runs it.
    void Start() {
        ASSERT_TRUE(frame->startAction);
        frame->startAction();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void RunFor(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
    BallController& Ball() { return *group->GetComponentInChildren<BallController>(); }
    PlayerController& Player() { return *group->GetComponentInChildren<PlayerController>(); }
    engine::Transform& GoalSensor() { return *group->transform().Find("Goal/GoalSensor"); }
    void Send(std::string_view message) { manager->SendMessage(message); }

    engine::World world;
    engine::GameObject* group = nullptr;
    engine::GameObject* manager = nullptr;
    FrameDouble* frame = nullptr;
};

}  // namespace game::test
