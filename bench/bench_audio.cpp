// Mixing cost of 10 ms of output with 16 voices, and generation time of the game's clips.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "game/content/SoundRecipes.h"

namespace {

// Measures the mixer and the sound recipes separately. MixSixteenVoices builds its clip and voices
// before the timed loop, so only mixing is measured, while Generate runs its whole list of recipes
// in every iteration and reports the time for the list. The constant is 10 ms at 44,100 frames per
// second.
constexpr int kFramesPer10Ms = 441;

void MixSixteenVoices(benchmark::State& state) {
    engine::Mixer mixer;
    std::vector<float> samples(44100);
    // A sawtooth from -0.5 to 0.49 that repeats every 100 samples.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
    const auto clip = std::make_shared<const engine::AudioClip>("saw", samples, 1);
    // Pitches run from 0.8 to 1.25 and pans from -0.2 to 0.2, so the voices differ. Looping keeps
    // all 16 sounding however many iterations run.
    for (int v = 0; v < 16; ++v)
        mixer.Play(clip, {.volume = 0.05f,
                          .pitch = 0.8f + 0.03f * static_cast<float>(v),
                          .pan = 0.1f * static_cast<float>(v % 5 - 2),
                          .isLooping = true});
    // Two floats per frame, left and right, allocated once outside the timing.
    std::vector<float> out(kFramesPer10Ms * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFramesPer10Ms);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per 10 ms of stereo output");
}
BENCHMARK(MixSixteenVoices)->Unit(benchmark::kMicrosecond);

using Recipe = engine::AudioClip (*)();

void Generate(benchmark::State& state, std::vector<Recipe> recipes) {
    // Each clip is also destroyed within the timed loop, so freeing it is part of the result.
    for (auto _ : state)
        for (Recipe r : recipes) benchmark::DoNotOptimize(r().Frames());
}

const std::vector<Recipe> kEffects = {
    game::recipes::Kick,           game::recipes::Missile,    game::recipes::GoalPreDrop,
    game::recipes::GoalDrop,       game::recipes::Flinch,     game::recipes::Slide,
    game::recipes::BallOnWall,     game::recipes::BallTouch,  game::recipes::Whistle,
    game::recipes::WhistleKickOff, game::recipes::WhistleEnd, game::recipes::Cheers,
    game::recipes::CelebShort,     game::recipes::CaChing,    game::recipes::Success1,
    game::recipes::ButtonClick};
const std::vector<Recipe> kMusic = {game::recipes::MenuMusic, game::recipes::MatchMusic,
                                    game::recipes::CinematicMusic, game::recipes::TrainingMusic};

BENCHMARK_CAPTURE(Generate, AllEffects, kEffects)->Unit(benchmark::kMillisecond);
// Cheers is also in kEffects; timed alone, its share of AllEffects can be read off.
BENCHMARK_CAPTURE(Generate, Cheers, std::vector<Recipe>{game::recipes::Cheers})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generate, AllMusic, kMusic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generate, MatchMusic, std::vector<Recipe>{game::recipes::MatchMusic})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
