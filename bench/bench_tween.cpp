// Per-frame cost of the tween system and of animators.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

// 1,000 endless ping-pong tweens (moves, scales, rotations, a float) on 250 objects: one frame.
static void BM_Tween1000PerFrame(benchmark::State& state) {
    World world;
    TweenSystem& tweens = world.AddSubsystem<TweenSystem>();
    float sink = 0.f;
    for (int i = 0; i < 250; ++i) {
        Transform& t = world.CreateGameObject("o" + std::to_string(i)).transform();
        // Durations run from 1 s to 1.249 s, so the moves drift apart instead of all turning round
        // on the same frame.
        Tween::MoveLocal(t, Vec3(float(i), 1.f, 0.f), 1.f + 0.001f * float(i))
            .SetPingPong()
            .SetEase(Ease::inOutQuad);
        Tween::Scale(t, 2.f, 0.7f).SetPingPong().SetEase(Ease::outBack);
        Tween::RotateAround(t, math::kUp, 360.f, 2.f).SetLoops(-1).SetEase(Ease::linear);
        // The fourth tween on each object: 250 × 4 makes the 1,000. It writes to sink through a
        // reference, so sink must live as long as the world is stepped.
        Tween::Value(t, 0.f, 1.f, 0.5f, [&sink](float v) { sink += v; }).SetPingPong().SetUnscaled();
    }
    // The first frame after creation runs untimed, which keeps any start-up work of the tweens out
    // of the figure.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_Tween1000PerFrame)->Unit(benchmark::kMicrosecond);

// Short tweens started and finished continuously: 1,000 live at any time, slots reused.
static void BM_TweenChurn(benchmark::State& state) {
    World world;
    world.AddSubsystem<TweenSystem>();
    std::vector<Transform*> targets;
    for (int i = 0; i < 100; ++i)
        targets.push_back(&world.CreateGameObject("o" + std::to_string(i)).transform());
    int next = 0;
    // Fills the pool with lengths of 1 to 60 frames, so 16 or 17 of these tweens end on each frame
    // and make room for the ones the loop starts.
    for (int i = 0; i < 1000; ++i)
        Tween::MoveLocalX(*targets[size_t(i % 100)], 1.f, float(i % 60 + 1) / 60.f);
    for (auto _ : state) {
        // 17 new one-second tweens per frame at 60 frames a second settle at about 1,020 live.
        // next keeps counting across frames, so the targets are used in turn.
        for (int i = 0; i < 17; ++i, ++next)
            Tween::MoveLocalX(*targets[size_t(next % 100)], float(next), 1.f);
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// Two animated footballers' worth of bones: 100 animators with 20 bones, cross-fading.
static void BM_Animator100(benchmark::State& state) {
    World world;
    auto clip = std::make_shared<AnimationClip>("Run", 1.f, true);
    auto idle = std::make_shared<AnimationClip>("Idle", 2.f, true);
    auto skeleton = std::make_shared<Skeleton>();
    for (int b = 0; b < 20; ++b) {
        const std::string name = "b" + std::to_string(b);
        // Each bone's parent is the one before it, and bone 0 gets -1 as the root: a single chain
        // 20 deep.
        skeleton->AddBone(name, b - 1, {Vec3(0, 0.1f, 0)});
        // Eleven keys span each clip exactly: 0.1 apart for Run's length of 1, 0.2 apart for
        // Idle's 2. Run keys only rotations and Idle only positions, so a fade between them
        // involves both kinds.
        for (int k = 0; k <= 10; ++k) {
            clip->AddRotationKey(name, 0.1f * float(k), math::Euler(float(k) * 3.f, 0, 0));
            idle->AddPositionKey(name, 0.2f * float(k), Vec3(0, 0.1f + 0.001f * float(k), 0));
        }
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle);
    controller->AddState("Run", clip);
    controller->AddBool("running");
    controller->AddTransition("Idle", "Run").When("running", true).Duration(0.25f);
    controller->AddTransition("Run", "Idle").When("running", false).Duration(0.25f);
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        auto& go = world.CreateGameObject("fig" + std::to_string(i));
        Transform* parent = &go.transform();
        // Builds the objects as the same chain, with the same names as the skeleton's bones and
        // the clips' keys; change all three together.
        for (int b = 0; b < 20; ++b)
            parent = &world.CreateGameObject("b" + std::to_string(b), parent).transform();
        auto& a = go.AddComponent<Animator>(controller);
        a.SetSkeleton(skeleton);
        animators.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames the flag is set again with the parity swapped: at frame 30 the odd
        // animators run, at frame 60 the even ones. Fades thus keep starting in both directions
        // throughout the run.
        if (++frame % 30 == 0)
            for (size_t i = 0; i < animators.size(); ++i)
                animators[i]->SetBool("running", (frame / 30 + int(i)) % 2 == 0);
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_Animator100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
