/*
 * Builds a small headless world and gives derived tests direct pointers to the ball, the
 * footballers and their animators. SetUp resets the global engine state and then creates the
 * pitch, the ball and the footballers inside one awake batch, so that components are fully wired
 * before they wake. Tests set the joystick or place the ball, advance time in fixed steps and read
 * the outcome from the controllers and bodies. TearDown destroys the world before it resets the
 * layer names that the world's objects were built with.
 */
#pragma once
// A small pitch for the footballers' tests: ball, player, rival, both goals, the goal ends and the
// long sides, laid out as on "Playfield" (the player attacks +x). One frame is one physics step.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/FootController.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/FootballerTuning.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"

namespace game::testing {

using engine::GameObject;
using engine::Vec3;

// The world owns every object, and the raw pointers below are valid only between SetUp and
// TearDown.
class FootballerFixture : public ::testing::Test {
protected:
    // Seconds of one step, so 50 steps make one second.
    static constexpr float kStep = 0.02f;
    static constexpr int kBallLayer = 8;
    static constexpr int kGoalLayer = 9;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        // A fixed seed keeps the random choices the same from run to run.
        engine::Random::Seed(7);
        engine::Layers::Reset();
        engine::Layers::SetName(kBallLayer, "BallDetection");
        engine::Layers::SetName(kGoalLayer, "GoalLayer");
        world = std::make_unique<engine::World>();
        engine::Time::Reset();
        // Fields such as the player's joystick and layer mask are assigned after the component is
        // added. The batch holds back the waking until EndAwakeBatch, when they are all set.
        world->BeginAwakeBatch();
        BuildPitch();
        BuildBall();
        BuildPlayer();
        if (withRival) BuildRival();
        world->EndAwakeBatch();
    }
    void TearDown() override {
        world.reset();
        engine::Layers::Reset();
        engine::Log::SetQuiet(false);
    }

    // The position is the centre of the box and the scale is its full size.
    GameObject& Block(const char* name, const Vec3& pos, const Vec3& scale, int layer = 0) {
        GameObject& o = world->CreateGameObject(name);
        o.transform().SetLocalPosition(pos);
        o.transform().SetLocalScale(scale);
        o.layer = layer;
        o.AddComponent<engine::BoxCollider>();
        return o;
    }

    void BuildPitch() {
        // Centred at -0.5 and 1 high, so the ground surface lies at y = 0.
        Block("Field", Vec3(0.f, -0.5f, 0.f), Vec3(46.f, 1.f, 32.f));
        // Stands on the ground, 2.5 high, and spans z from -3 to 3. With a thickness of 0.2 its
        // inner face is at x = -21.3. The side markers share the same z limits but have no
        // collider.
        GameObject& pg = Block("PlayerGoal", Vec3(-21.4f, 1.25f, 0.f), Vec3(0.2f, 2.5f, 6.f), kGoalLayer);
        pg.tag = "PlayerGoal";
        GameObject& rg = Block("RivalGoal", Vec3(21.4f, 1.25f, 0.f), Vec3(0.2f, 2.5f, 6.f), kGoalLayer);
        rg.tag = "RivalGoal";
        GameObject& up = world->CreateGameObject("SideUp");
        up.tag = "SideUp";
        up.transform().SetLocalPosition(Vec3(20.f, 0.f, 3.f));
        GameObject& down = world->CreateGameObject("SideDown");
        down.tag = "SideDown";
        down.transform().SetLocalPosition(Vec3(20.f, 0.f, -3.f));
        // The long walls are 1 thick and centred at 14.5 from the middle, which puts their inner
        // faces at z = -14 and z = 14.
        Block("FrontWall", Vec3(0.f, 4.f, -14.5f), Vec3(42.f, 8.f, 1.f)).tag = "BorderLines";
        Block("BackWall", Vec3(0.f, 4.f, 14.5f), Vec3(42.f, 8.f, 1.f)).tag = "BorderLines";
    }

    void BuildBall() {
        GameObject& b = world->CreateGameObject("Ball");
        b.tag = "Ball";
        b.layer = kBallLayer;
        // The height equals the ball's radius, so it starts resting on the ground instead of
        // falling.
        b.transform().SetLocalPosition(Vec3(0.f, 0.35f, 8.f));  // out of everyone's way
        b.AddComponent<engine::Rigidbody>().SetMass(FootballerTuning::ballMass);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
        ball = &b.AddComponent<BallController>();
    }

    // Builds the body, the foot and the figure shared by both sides; the caller adds the
    // controller. A 3-high capsule centred at y = 1.5 just touches the ground, and the foot sits
    // 0.5 ahead of it at y = 0.4.
    GameObject& Footballer(const char* name, const char* tag, const Vec3& pos, float yaw) {
        GameObject& f = world->CreateGameObject(name);
        f.tag = tag;
        f.transform().SetLocalPosition(pos);
        f.transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
        auto& rb = f.AddComponent<engine::Rigidbody>();
        rb.SetMass(FootballerTuning::bodyMass);
        // Keeps the capsule upright, since collisions would otherwise tip it over.
        rb.SetConstraints(engine::kFreezeRotation);
        auto& capsule = f.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(3.f);
        GameObject& foot = world->CreateGameObject("Foot", &f.transform());
        foot.tag = tag;
        foot.transform().SetLocalPosition(Vec3(0.f, -1.1f, 0.5f));
        foot.AddComponent<FootController>();
        GameObject& figure = world->CreateGameObject("Figure", &f.transform());
        figure.AddComponent<HeadlessFootballerAnimator>();
        return f;
    }

    void BuildPlayer() {
        // A yaw of 90 faces +x, towards the rival's goal. The rival uses 270 to face the other
        // way.
        GameObject& p = Footballer("Player", "Player", Vec3(-6.f, 1.5f, 0.f), 90.f);
        stick = &p.AddComponent<HeadlessJoystick>();
        player = &p.AddComponent<PlayerController>();
        player->joystick = stick;
        player->layerMask = engine::Layers::MaskOf(kBallLayer);
        player->dragValue = FootballerTuning::playerDragValue;
        playerAnim = p.GetComponentInChildren<HeadlessFootballerAnimator>();
    }

    void BuildRival() {
        GameObject& r = Footballer("Rival", "AI", Vec3(6.f, 1.5f, 0.f), 270.f);
        rival = &r.AddComponent<AIController>();
        rival->turnLayerMask = FootballerTuning::RivalTurnMask();
        rivalAnim = r.GetComponentInChildren<HeadlessFootballerAnimator>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(kStep);
    }
    // Adding 0.5 before the cut rounds to the nearest step. A quotient that comes out as 14.9999
    // still gives 15 steps, not 14.
    void Seconds(float s) { Steps(int(s / kStep + 0.5f)); }

    engine::Rigidbody& BodyOf(engine::Component& c) {
        return *c.gameObject().GetComponent<engine::Rigidbody>();
    }
    engine::Transform& PlayerFoot() { return *player->transform().Find("Foot"); }
    /// Puts the ball in the player's foot and lets the sensor take it.
    void GiveBallToPlayer() {
        ball->AttachBall(PlayerFoot());
        Steps(1);
    }
    void PlaceBall(const Vec3& p) {
        ball->transform().SetPosition(p);
        // Clears the old speed, so the ball does not carry on from its new place with earlier
        // momentum.
        BodyOf(*ball).SetVelocity(Vec3(0.f));
    }

    // Read during SetUp, so a derived fixture must clear it earlier, for example in its
    // constructor. The rival pointers then stay null.
    bool withRival = true;
    std::unique_ptr<engine::World> world;
    BallController* ball = nullptr;
    PlayerController* player = nullptr;
    HeadlessJoystick* stick = nullptr;
    HeadlessFootballerAnimator* playerAnim = nullptr;
    AIController* rival = nullptr;
    HeadlessFootballerAnimator* rivalAnim = nullptr;
};

}  // namespace game::testing
