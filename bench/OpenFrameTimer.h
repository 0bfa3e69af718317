#pragma once
// The CPU time of the frame that opens a screen from the main menu, over a benchmark's iterations: a
// fresh menu each time (its making untimed), then the open and its frame on the thread's CPU clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace bench {

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

/// makeMenu() gives a menu pointer with Open() and Frame(); count(menu) is what the opened screen
/// shows, reported as the counter countName beside the mean and worst open frame.
template <class MakeMenu, class Count>
void MeasureOpenFrames(benchmark::State& state, MakeMenu makeMenu, Count count, const char* countName) {
    double worst = 0.0, total = 0.0;
    int counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = makeMenu();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        menu->Open();
        menu->Frame();
        const double ms = ThreadCpuMs() - start;
        state.PauseTiming();
        worst = std::max(worst, ms);
        total += ms;
        counted = count(*menu);
        menu.reset();
        state.ResumeTiming();
    }
    state.counters["openFrameCpuMs"] = total / double(state.iterations());
    state.counters["worstOpenFrameCpuMs"] = worst;
    state.counters[countName] = counted;
}

}  // namespace bench
