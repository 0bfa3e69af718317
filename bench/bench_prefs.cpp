// The preference store's costs: a blocking save of a full store, and what a change costs the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

std::string BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("mm_bench_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

/// A store the size of a well-advanced save: 500 keys, a third of them Base64 texts from the secure store.
const std::string& Folder() {
    static const std::string folder = BenchFolder();
    return folder;
}

void OpenFullStore(PlayerPrefs::FlushPolicy policy) {
    engine::Log::SetQuiet(true);
    const std::string& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlayerPrefs::SetFlushPolicy(policy);
    PlayerPrefs::Open(folder + "/prefs.txt");
    for (int i = 0; i < 500; ++i) {
        std::string key = "gameData_progress_item_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                PlayerPrefs::SetInt(key, i * 7919);
                break;
            case 1:
                PlayerPrefs::SetFloat(key, float(i) * 0.37f);
                break;
            default:
                PlayerPrefs::SetString(key, "q5WvB0kz3cH8dXoYpT2mLw==" + std::to_string(i));
                break;
        }
    }
    PlayerPrefs::Save();
}

void CloseStore() {
    PlayerPrefs::Close();
    PlayerPrefs::SetFlushPolicy(PlayerPrefs::FlushPolicy::background);
    std::filesystem::remove_all(Folder());
}

// One change and a blocking, complete save (temporary file, fsync, backup, rename, folder fsync).
void BM_Save500Keys(benchmark::State& state) {
    OpenFullStore(PlayerPrefs::FlushPolicy::background);
    int32_t n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("gameData_progress_item_0", ++n);
        PlayerPrefs::Save();
    }
    CloseStore();
}
BENCHMARK(BM_Save500Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's share of a change: SetInt then EndFrame, the disk work left to the writer thread.
void BM_FrameSetIntEndFrame(benchmark::State& state) {
    OpenFullStore(PlayerPrefs::FlushPolicy::background);
    int32_t n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("gameData_progress_item_0", ++n);
        PlayerPrefs::EndFrame();
    }
    CloseStore();
}
BENCHMARK(BM_FrameSetIntEndFrame)->Unit(benchmark::kMicrosecond);

// A frame without changes.
void BM_FrameIdleEndFrame(benchmark::State& state) {
    OpenFullStore(PlayerPrefs::FlushPolicy::background);
    for (auto _ : state) PlayerPrefs::EndFrame();
    CloseStore();
}
BENCHMARK(BM_FrameIdleEndFrame)->Unit(benchmark::kNanosecond);

// For comparison: the same change written on the frame (targets without threads).
void BM_FrameSetIntEndFrameOnCallingThread(benchmark::State& state) {
    OpenFullStore(PlayerPrefs::FlushPolicy::onCallingThread);
    int32_t n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("gameData_progress_item_0", ++n);
        PlayerPrefs::EndFrame();
    }
    CloseStore();
}
BENCHMARK(BM_FrameSetIntEndFrameOnCallingThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
