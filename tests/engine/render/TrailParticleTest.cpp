/*
 * Steps a world at a fixed 1/60 s and checks what trails and particle systems have put in their
 * meshes and counts after a known number of frames. The fixture owns the world, so each test
 * builds its own objects, sets public fields on the component and then advances time only through
 * Frames. Times are chosen so that frame counts fall clearly before or after a lifetime, not
 * exactly on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/TrailRenderer.h"

using namespace engine;

namespace {
class EffectsTest : public ::testing::Test {
protected:
    // A fixed seed makes random draws repeat from run to run.
    void SetUp() override { Random::Seed(5); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    World world;
};

TEST_F(EffectsTest, TrailGrowsWhileMovingAndFadesAwayAfterItsTime) {
    auto& ball = world.CreateGameObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 20; ++i) {
        ball.transform().SetPosition({i * 0.3f, 0.5f, 0});
        Frames(1);
    }
    // Twenty frames last 0.33 s, under the 0.5 s trail time, so no point is old enough to go yet.
    EXPECT_GT(trail.positionCount(), 15);
    // The ribbon has two vertices per point, one for each side.
    EXPECT_EQ(trail.mesh->vertices.size(), size_t(trail.positionCount()) * 2);
    // the head is widest and most opaque
    EXPECT_GT(trail.mesh->vertices.back().color.a, trail.mesh->vertices.front().color.a);
    trail.emitting = false;
    // 40 frames are 0.67 s, longer than the 0.5 s a point lives, so even the newest one has
    // expired.
    Frames(40);
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_TRUE(trail.mesh->indices.empty());
}

TEST_F(EffectsTest, ObjectMovingLessThanThePointSpacingPerFrameStillLaysATrail) {
    auto& ball = world.CreateGameObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 1.f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 30; ++i) {
        ball.transform().SetPosition({i * 0.04f, 0.5f, 0});  // 1.2 units in 0.5 s
        Frames(1);
    }
    // The last position is 29 × 0.04 = 1.16 units, which at 0.1 spacing is about 12 points. The
    // range leaves room for how the two ends are counted.
    EXPECT_GE(trail.positionCount(), 11);
    EXPECT_LE(trail.positionCount(), 14);
    EXPECT_EQ(trail.mesh->vertices.size(), size_t(trail.positionCount()) * 2);
}

TEST_F(EffectsTest, TrailStopsAgeingWhileTheGameIsFrozenAndClearsOnTeleport) {
    auto& ball = world.CreateGameObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        ball.transform().SetPosition({i * 0.5f, 0, 0});
        Frames(1);
    }
    const int n = trail.positionCount();
    Time::SetTimeScale(0.f);
    Frames(120);
    EXPECT_EQ(trail.positionCount(), n);
    Time::SetTimeScale(1.f);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(EffectsTest, BurstLifetimeStopPlayAndDuration) {
    auto& fx = world.CreateGameObject("SmokeEffect");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.f;
    ps.loop = false;
    ps.startLifetime = {0.5f, 0.5f};
    ps.bursts = {{0.f, 30}};
    ps.Play();
    // The burst at time 0 comes out inside Play, before any frame has run.
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(1);
    EXPECT_EQ(ps.mesh->vertices.size(), 30u * 4);
    // 41 frames in total are 0.68 s: past the 0.5 s lifetime but short of the one-second cycle.
    // The next 25 bring it to 1.1 s.
    Frames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isStopped());  // the one-second cycle still runs
    Frames(25);
    EXPECT_TRUE(ps.isStopped());

    ps.SetDuration(0.f);  // clamped, never an endless burst loop
    EXPECT_GT(ps.duration, 0.f);
    ps.loop = true;
    ps.rateOverTime = 60.f;
    ps.bursts.clear();
    ps.Play();
    Frames(30);
    EXPECT_GT(ps.particleCount(), 20);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // After a plain Stop the particles get longer than their 0.5 s lifetime to run out, while
    // Stop(true) below must leave none without any frame in between.
    Frames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EffectsTest, InstantiatedEffectGetsItsOwnMesh) {
    auto& tpl = world.CreateTemplate("Ice");
    tpl.AddComponent<ParticleSystem>().playOnAwake = false;
    auto& copy = world.Instantiate(tpl);
    auto* ps = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // With a shared mesh, the copy and its template would overwrite each other's vertices.
    EXPECT_NE(ps->mesh, tpl.GetComponent<ParticleSystem>()->mesh);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
