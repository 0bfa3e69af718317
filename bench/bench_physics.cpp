// One physics step of a pitch like the match scene: two footballers (capsules), the ball, 25 static
// boxes (ground, walls, goal boxes, frames) and 4 trigger volumes (goal lines, defensive area, stopper).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Adds a collider but no Rigidbody, which is what makes the box static. The world creates the
// object; the returned reference is only for further set-up.
GameObject& StaticBox(World& w, const char* name, const Vec3& at, const Vec3& size, bool trigger = false) {
    GameObject& o = w.CreateGameObject(name);
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return o;
}

void BM_PhysicsStepPitch(benchmark::State& state) {
    World world;
    Layers::Reset();
    StaticBox(world, "Ground", {0.f, -0.5f, 0.f}, {30.f, 1.f, 20.f});
    for (int i = 0; i < 24; ++i) {
        // Spreads the 24 walls round an ellipse: i = 0 lands at (14, 1, 0), and i = 6 gives a
        // quarter turn, (0, 1, 9). The boxes are not rotated to follow it.
        float a = float(i) / 24.f * 2.f * math::kPi;
        StaticBox(world, "Wall", {14.f * std::cos(a), 1.f, 9.f * std::sin(a)}, {2.f, 2.f, 0.5f});
    }
    StaticBox(world, "GoalLineLeft", {-12.f, 1.f, 0.f}, {0.2f, 2.f, 4.f}, true);
    StaticBox(world, "GoalLineRight", {12.f, 1.f, 0.f}, {0.2f, 2.f, 4.f}, true);
    StaticBox(world, "DefensiveArea", {8.f, 1.f, 0.f}, {6.f, 2.f, 10.f}, true);
    StaticBox(world, "BallStopper", {0.f, 1.f, 12.f}, {30.f, 2.f, 1.f}, true);

    Rigidbody* players[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& p = world.CreateGameObject(i ? "Rival" : "Player");
        p.transform().SetPosition({i ? 3.f : -3.f, 1.f, 0.f});
        p.AddComponent<CapsuleCollider>().SetRadius(0.35f);
        players[i] = &p.AddComponent<Rigidbody>();
        players[i]->SetMass(70.f);
        // Keeps the capsules from tipping over while they are pushed about; turning round the
        // vertical axis stays free.
        players[i]->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    }
    GameObject& ball = world.CreateGameObject("Ball");
    ball.transform().SetPosition({0.f, 0.3f, 0.f});
    ball.AddComponent<SphereCollider>().SetRadius(0.22f);
    auto& ballBody = ball.AddComponent<Rigidbody>();
    ballBody.SetMass(0.45f);
    // The ball gets this one push before the loop and none later, so its motion afterwards comes
    // from the simulation.
    ballBody.SetVelocity({4.f, 0.f, 1.f});

    PhysicsWorld& physics = Physics::WorldPhysics();
    float t = 0.f;
    for (auto _ : state) {
        // Both footballers run in circles, as the game moves them every physics step.
        t += 0.02f;
        // The half-turn offset makes the two move in opposite directions. Each step asks for 0.1
        // units in 0.02 s, which is 5 units a second, and the heading turns 0.02 rad a step, so
        // the circle's radius is 0.1 / 0.02 = 5 units.
        for (int i = 0; i < 2; ++i) {
            Vec3 p = players[i]->position();
            float a = t + float(i) * math::kPi;
            players[i]->MovePosition(p + Vec3(std::cos(a), 0.f, std::sin(a)) * 0.1f);
        }
        // Steps the physics directly instead of through World::Step, so the rest of a frame stays
        // out of the figure.
        physics.OnFixedStep(0.02f);
    }
    benchmark::DoNotOptimize(ballBody.position());
}
BENCHMARK(BM_PhysicsStepPitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
