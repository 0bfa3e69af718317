// Whole runs of the game, as a player or a soak run starts it, measured from outside:
//
//   headless: `--headless --bot --summary --seconds 600`: wall time from spawn to exit, as a multiple
//             of real time, and the peak resident size the kernel reports for the process.
//   frames:   the same run with `--stats` (the frames are drawn into the null renderer, the interface
//             included): heap allocations per steady frame from the game's own counters.
//   window:   (needs a display: xvfb-run) a 1280x720 window, `--bot --seconds 20 --stats`: frames a
//             second over the steady frames, and the peak resident size.
//
// The machine is shared, so with --baseline PATH every run alternates with the same run of another
// build (an older binary) and the medians are given side by side with their ratio.
//
// usage: bench_process [--runs N] [--binary PATH] [--baseline PATH] [--seconds S] [--window-seconds S]
//                      [--quality low|high] [--only headless|frames|window]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// POSIX leaves it to the program to declare this; RunOnce copies it to build the child's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one successful run yields. The line stays empty when the process printed no stats, and
// Field then answers -1 for its figures.
struct Outcome {
    double wallSeconds = 0;
    double peakMiB = 0;  // from the kernel (wait4)
    std::string statsLine;
};

/// Runs the binary with `args`, its standard output to /dev/null; returns the last "Frame stats" line.
std::optional<Outcome> RunOnce(const std::string& binary, const std::vector<std::string>& extra,
                               const fs::path& data) {
    // The child gets the caller's environment with any MM_DATA_DIR taken out first, since with two
    // entries of one name it is unclear which one a lookup finds.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("MM_DATA_DIR=")) env.emplace_back(*e);
    env.push_back("MM_DATA_DIR=" + data.string());
    // These pointers refer to the strings in env, as argv's do to args, so neither vector may
    // change once its pointers are taken. posix_spawn needs both arrays to end in a null pointer.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {binary};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--prefs", (data / "prefs.dat").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Carries the child's standard error back here; the stats line is searched for in that text.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write end must be copied onto standard error
    // before the original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    const auto began = Clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end, or the read loop below would never see end of
    // file and would hang after the child exits.
    close(pipeFds[1]);
    // posix_spawn returns the error number itself, so the message is made from that value and not
    // from errno.
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "bench_process: cannot start %s: %s\n", binary.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // Reads to end of file before waiting. The other way round, a child that filled the pipe would
    // block on its write while the parent blocked in wait4.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage with RUSAGE_CHILDREN would give
    // the largest peak among all runs so far.
    wait4(pid, &status, 0, &usage);
    Outcome out;
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    // Linux gives ru_maxrss in KiB, so 524288 becomes 512 MiB.
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // The exit code only has a meaning after a normal exit, hence the order of the tests. A run
    // ended by a signal or with a non-zero code yields no figures at all.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_process: %s exited with status %d\n", binary.c_str(), status);
        return std::nullopt;
    }
    // Each match overwrites the one before, so the last line wins. If no newline follows, the
    // length runs past the end and substr stops at the end of the text.
    for (std::size_t at = text.find("Frame stats: "); at != std::string::npos;
         at = text.find("Frame stats: ", at + 1))
        out.statsLine = text.substr(at, text.find('\n', at) - at);
    return out;
}

/// The number after `key` in a "Frame stats" line, or -1.
double Field(const std::string& line, std::string_view key) {
    // Uses the first place where the key occurs, so a key must not appear earlier in the line with
    // another meaning. strtod skips leading spaces and stops at the first character that is not
    // part of a number: "render 0.42 ms" gives 0.42 for the key "render ".
    const auto at = line.find(key);
    if (at == std::string::npos) return -1;
    return std::strtod(line.c_str() + at + key.size(), nullptr);
}

// Sorts its own copy, so the caller's order is kept. An even count averages the middle two: 3, 1,
// 2, 10 gives 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Drops negative values, so the -1 Field returns for a missing figure never reaches a median. A
// series can therefore hold fewer values than there were runs.
struct Series {
    std::vector<double> values;
    void Add(double v) {
        if (v >= 0) values.push_back(v);
    }
    [[nodiscard]] double median() const { return Median(values); }
};

/// One measure for the binary and, when given, its baseline, run alternately.
struct Paired {
    std::string name, unit;
    Series current, baseline;
    void Print(bool hasBaseline, bool higherIsBetter) const {
        std::printf("  %-34s %10.2f %s", name.c_str(), current.median(), unit.c_str());
        // Without baseline values, or with a baseline median of 0, only the current figure is
        // printed; this also prevents a division by zero.
        if (hasBaseline && !baseline.values.empty() && baseline.median() > 0) {
            // Current over baseline: wall times of 90 s and 100 s give 0.90, which counts as
            // better because lower is better for that measure.
            const double ratio = current.median() / baseline.median();
            std::printf("   baseline %10.2f   ratio %.2f (%s)", baseline.median(), ratio,
                        (ratio >= 1.0) == higherIsBetter ? "better" : "worse");
        }
        std::printf("   [%zu runs]\n", current.values.size());
    }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    // MANOAMANO_BINARY is a macro the build must define as a string; --binary overrides it.
    std::string binary = MANOAMANO_BINARY, baseline, only, quality;
    double seconds = 600, windowSeconds = 20;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails its own test and ends in the usage message
        // with exit code 2, just like an unknown option.
        const std::string_view a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--binary" && i + 1 < argc)
            binary = argv[++i];
        else if (a == "--baseline" && i + 1 < argc)
            baseline = argv[++i];
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (a == "--window-seconds" && i + 1 < argc)
            windowSeconds = std::atof(argv[++i]);
        else if (a == "--quality" && i + 1 < argc)
            quality = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: bench_process [--runs N] [--binary PATH] [--baseline PATH] [--seconds S] "
                         "[--window-seconds S] [--quality low|high] [--only headless|frames|window]\n");
            return 2;
        }
    }
    std::error_code ec;
    // The process id keeps benches running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("mm_bench_process." + std::to_string(getpid()));
    const bool hasBaseline = !baseline.empty();
    int failures = 0;
    // An older baseline may not know --stats or --quality: it runs without them.
    auto withoutNewFlags = [](std::vector<std::string> args) {
        // The index moves on only when nothing was erased, because erasing shifts the next
        // argument into the same place. --quality takes its value with it, so the two must always
        // be added as a pair.
        for (std::size_t i = 0; i < args.size();) {
            if (args[i] == "--stats") {
                args.erase(args.begin() + std::ptrdiff_t(i));
            } else if (args[i] == "--quality") {
                args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i + 2));
            } else {
                ++i;
            }
        }
        return args;
    };
    // Goes current, baseline, current, baseline, so a change in the machine's load falls on both
    // sides. Each run starts in a fresh data folder that is removed afterwards, and no save
    // carries over. A failed run is counted and leaves no value.
    auto each = [&](const std::vector<std::string>& args, auto&& record) {
        for (int i = 0; i < runs; ++i)
            for (int side = 0; side < (hasBaseline ? 2 : 1); ++side) {
                const fs::path data = root / ("run" + std::to_string(i) + "_" + std::to_string(side));
                fs::create_directories(data, ec);
                auto outcome =
                    side == 0 ? RunOnce(binary, args, data) : RunOnce(baseline, withoutNewFlags(args), data);
                if (outcome)
                    record(side == 0, *outcome);
                else
                    ++failures;
                fs::remove_all(data, ec);
            }
    };
    const std::string secondsText = std::to_string(seconds);
    if (only.empty() || only == "headless") {
        // The multiple is simulated seconds over wall seconds: 600 s finished in 12 s is 50x.
        Paired ratio{"real time multiple", "x", {}, {}}, wall{"wall time", "s", {}, {}},
            peak{"peak resident", "MiB", {}, {}};
        // Both sides get the same seed, and so do all repeats.
        each({"--headless", "--bot", "--summary", "--seed", "1", "--seconds", secondsText},
             [&](bool isCurrent, const Outcome& o) {
                 (isCurrent ? ratio.current : ratio.baseline).Add(seconds / o.wallSeconds);
                 (isCurrent ? wall.current : wall.baseline).Add(o.wallSeconds);
                 (isCurrent ? peak.current : peak.baseline).Add(o.peakMiB);
             });
        std::printf("headless --bot run of %.0f s (whole process, start-up included)\n", seconds);
        ratio.Print(hasBaseline, true);
        wall.Print(hasBaseline, false);
        peak.Print(hasBaseline, false);
    }
    if (only.empty() || only == "frames") {
        // Baselines without --stats print nothing here: only this binary's figures then.
        Paired allocations{"allocations per steady frame", "", {}, {}},
            clean{"steady frames without one", "%", {}, {}}, most{"most in one steady frame", "", {}, {}};
        each({"--headless", "--bot", "--stats", "--seed", "1", "--seconds", secondsText},
             [&](bool isCurrent, const Outcome& o) {
                 // The frame count follows the line's heading, and the count of frames without an
                 // allocation follows its first parenthesis: 1200 and 1140 give 95 %. The test
                 // below skips runs that lack either number or counted no frames.
                 const double frames = Field(o.statsLine, "Frame stats: ");
                 const double without = Field(o.statsLine, "(");
                 (isCurrent ? allocations.current : allocations.baseline)
                     .Add(Field(o.statsLine, "allocations per frame "));
                 if (frames > 0 && without >= 0)
                     (isCurrent ? clean.current : clean.baseline).Add(100.0 * without / frames);
                 (isCurrent ? most.current : most.baseline).Add(Field(o.statsLine, "at most "));
             });
        std::printf("headless --bot run of %.0f s drawn into the null renderer (--stats): heap allocations\n",
                    seconds);
        allocations.Print(hasBaseline, false);
        clean.Print(hasBaseline, true);
        most.Print(hasBaseline, false);
    }
    // With no --only, a machine without a display just skips this part; asking for it by name
    // there is an error.
    if ((only.empty() && std::getenv("DISPLAY")) || only == "window") {
        if (!std::getenv("DISPLAY")) {
            std::fprintf(
                stderr, "bench_process: no DISPLAY; run it under xvfb-run -a -s \"-screen 0 1280x720x24\"\n");
            return 1;
        }
        // The whole-run rate takes 60 frames for each requested second over the wall time,
        // start-up included: 20 s done in 24 s gives 50. It needs no stats line, so it also works
        // for a baseline that prints none.
        Paired fps{"frames a second (steady frames)", "fps", {}, {}},
            whole{"frames a second (whole run)", "fps", {}, {}}, peak{"peak resident", "MiB", {}, {}},
            frameMs{"render + present per frame", "ms", {}, {}};
        std::vector<std::string> args = {
            "--bot", "--windowed", "--stats", "--seed", "1", "--seconds", std::to_string(windowSeconds)};
        // Only the windowed run uses the quality option; the two headless parts ignore it.
        if (!quality.empty()) args.insert(args.end(), {"--quality", quality});
        each(args, [&](bool isCurrent, const Outcome& o) {
            (isCurrent ? fps.current : fps.baseline).Add(Field(o.statsLine, "steady frames, "));
            (isCurrent ? whole.current : whole.baseline).Add(60.0 * windowSeconds / o.wallSeconds);
            (isCurrent ? peak.current : peak.baseline).Add(o.peakMiB);
            // Added up only when both were found, as a -1 for a missing one would falsify the sum.
            const double render = Field(o.statsLine, "render "), present = Field(o.statsLine, "present ");
            if (render >= 0 && present >= 0)
                (isCurrent ? frameMs.current : frameMs.baseline).Add(render + present);
        });
        std::printf("windowed --bot match, %.0f s at 1280x720 on DISPLAY=%s%s%s\n", windowSeconds,
                    std::getenv("DISPLAY"), quality.empty() ? "" : ", --quality ", quality.c_str());
        fps.Print(hasBaseline, true);
        whole.Print(hasBaseline, true);
        frameMs.Print(hasBaseline, false);
        peak.Print(hasBaseline, false);
        if (hasBaseline && fps.baseline.values.empty())
            std::printf("  (the baseline prints no frame stats: compare the whole-run rates)\n");
    }
    fs::remove_all(root, ec);
    // One failed run is enough for a non-zero exit, even though the medians of the runs that
    // succeeded were printed.
    return failures == 0 ? 0 : 1;
}
