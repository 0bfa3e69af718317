// Cold start: starts the game N times on the current display (Xvfb in CI) with `--scene NAME --frames 1`
// and times process start → first presented frame, from the moment the process is spawned to the
// moment its start-up line arrives on its standard error. The game's own line gives the same span
// measured from main (without loading the executable) and its phases, whose medians are printed too.
// With --menu the game starts as a player starts it (the start-up scene, then "Main") and the span
// ends at its line "Main menu: first interactive frame presented after N ms".
//
//   cold: Mesa's shader cache and the game's data folder (its program cache) are fresh for each run.
//   warm: both are kept from earlier runs (two unmeasured runs fill them first).
//   programs-kept (with --programs-kept): Mesa's cache fresh for each run, the game's data folder kept.
//
//   bare: the same protocol for bench_bare_window (SDL2 and a GL window, one cleared frame), the floor
//   every start-up stands on; each of the game's medians is also given as a multiple of its median.
//
// usage: bench_cold_start [--runs N] [--scene NAME | --menu] [--binary PATH] [--cold-only | --warm-only]
// [--programs-kept] [--bare PATH | --no-bare]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kFrameMarker = "Start-up: first frame presented after ";
constexpr std::string_view kMenuMarker = "Main menu: first interactive frame presented after ";
std::string_view kMarker = kFrameMarker;
bool isMenuRun = false;

struct Run {
    double spawnToFrame = 0;  // ms, spawn to the line's arrival
    double mainToFrame = 0;   // ms, as the game measured it
    std::vector<std::pair<std::string, double>> phases;
};

/// "Start-up: first frame presented after 231 ms (sdl 30, window 95, ...)" → 231 and the phases.
bool ParseLine(std::string_view line, Run& run) {
    const auto at = line.find(kMarker);
    if (at == std::string_view::npos) return false;
    line.remove_prefix(at + kMarker.size());
    run.mainToFrame = std::strtod(std::string(line).c_str(), nullptr);
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return true;
    std::string_view list = line.substr(open + 1, close - open - 1);
    while (!list.empty()) {
        const auto comma = list.find(", ");
        const std::string_view item = list.substr(0, comma);
        const auto space = item.rfind(' ');
        if (space != std::string_view::npos)
            run.phases.emplace_back(std::string(item.substr(0, space)),
                                    std::strtod(std::string(item.substr(space + 1)).c_str(), nullptr));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 2);
    }
    return true;
}

std::optional<Run> StartOnce(const std::string& binary, const std::string& scene, const fs::path& mesaCache,
                             const fs::path& data) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view kv = *e;
        if (kv.starts_with("MESA_SHADER_CACHE_DIR=") || kv.starts_with("MM_DATA_DIR=")) continue;
        env.emplace_back(kv);
    }
    env.push_back("MESA_SHADER_CACHE_DIR=" + mesaCache.string());
    env.push_back("MM_DATA_DIR=" + data.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The menu is built at the end of the start-up scene's first frame and reported as the third begins.
    std::vector<std::string> args = isMenuRun
                                        ? std::vector<std::string>{binary, "--frames", "4"}
                                        : std::vector<std::string>{binary, "--scene", scene, "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    const auto began = Clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "bench_cold_start: cannot start %s: %s\n", binary.c_str(),
                     std::strerror(spawned));
        return std::nullopt;
    }
    Run run;
    bool found = false;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        const auto now = Clock::now();
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t eol; !found && (eol = pending.find('\n')) != std::string::npos;
             pending.erase(0, eol + 1)) {
            if (ParseLine(std::string_view(pending).substr(0, eol), run)) {
                run.spawnToFrame = std::chrono::duration<double, std::milli>(now - began).count();
                found = true;
            }
        }
        if (found) pending.clear();
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!found || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_cold_start: the game did not present a frame (exit status %d)\n", status);
        return std::nullopt;
    }
    return run;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

double MedianSpawnToFrame(const std::vector<Run>& runs) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.spawnToFrame);
    return Quantile(v, 0.5);
}

void Report(const char* label, const std::vector<Run>& runs, double bareMedian = 0.0) {
    std::vector<double> spawn, main;
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> phases;
    for (const Run& r : runs) {
        spawn.push_back(r.spawnToFrame);
        main.push_back(r.mainToFrame);
        for (const auto& [name, ms] : r.phases) {
            if (!phases.contains(name)) order.push_back(name);
            phases[name].push_back(ms);
        }
    }
    auto row = [](const char* what, const std::vector<double>& v) {
        std::printf("  %-22s median %7.1f   min %7.1f   p90 %7.1f   max %7.1f\n", what, Quantile(v, 0.5),
                    Quantile(v, 0.0), Quantile(v, 0.9), Quantile(v, 1.0));
    };
    std::printf("%s (%zu runs), ms\n", label, runs.size());
    row("spawn -> first frame", spawn);
    row("main -> first frame", main);
    if (bareMedian > 0.0)
        std::printf("  %-22s x%.2f of the bare window's %.1f ms\n", "spawn -> first frame",
                    Quantile(spawn, 0.5) / bareMedian, bareMedian);
    std::printf("  phases (median):");
    for (const std::string& name : order) {
        auto& v = phases[name];
        v.resize(runs.size(), 0.0);  // a phase missing from a run took no time there
        std::printf(" %s %.0f", name.c_str(), Quantile(v, 0.5));
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string scene = "EngineDemo";
    std::string binary = MANOAMANO_BINARY;
    std::string bare = BARE_WINDOW_BINARY;
    bool cold = true, warm = true, programsKept = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--binary" && i + 1 < argc)
            binary = argv[++i];
        else if (a == "--cold-only")
            warm = false;
        else if (a == "--warm-only")
            cold = false;
        else if (a == "--programs-kept")
            programsKept = true;
        else if (a == "--bare" && i + 1 < argc)
            bare = argv[++i];
        else if (a == "--no-bare")
            bare.clear();
        else if (a == "--menu") {
            isMenuRun = true;
            kMarker = kMenuMarker;
            scene = "Startup";
        } else {
            std::fprintf(
                stderr,
                "usage: bench_cold_start [--runs N] [--scene NAME | --menu] [--binary PATH] [--cold-only | "
                "--warm-only] "
                "[--programs-kept] [--bare PATH | --no-bare]\n");
            return 2;
        }
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "bench_cold_start: no DISPLAY; run it under xvfb-run -a -s \"-screen 0 1280x720x24\"\n");
        return 1;
    }
    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("mm_cold_start." + std::to_string(getpid()));
    fs::create_directories(root, ec);
    if (isMenuRun)
        std::printf(
            "start-up through \"Startup\" on DISPLAY=%s: process start -> first interactive frame of "
            "the main menu\n",
            std::getenv("DISPLAY"));
    else
        std::printf("start-up of --scene %s on DISPLAY=%s: process start -> first presented frame\n",
                    scene.c_str(), std::getenv("DISPLAY"));
    int failures = 0;
    double bareMedian = 0.0;
    if (!bare.empty()) {
        std::vector<Run> done;
        for (int i = 0; i < runs; ++i) {
            const fs::path fresh = root / ("bare" + std::to_string(i));
            fs::create_directories(fresh / "mesa", ec);
            fs::create_directories(fresh / "data", ec);
            if (auto r = StartOnce(bare, scene, fresh / "mesa", fresh / "data"))
                done.push_back(*r);
            else
                ++failures;
            fs::remove_all(fresh, ec);
        }
        Report("bare window: SDL2 + GL context, one cleared frame", done);
        bareMedian = MedianSpawnToFrame(done);
    }
    if (cold) {
        std::vector<Run> done;
        for (int i = 0; i < runs; ++i) {
            const fs::path fresh = root / ("cold" + std::to_string(i));
            fs::create_directories(fresh / "mesa", ec);
            fs::create_directories(fresh / "data", ec);
            if (auto r = StartOnce(binary, scene, fresh / "mesa", fresh / "data"))
                done.push_back(*r);
            else
                ++failures;
            fs::remove_all(fresh, ec);
        }
        Report("cold: empty shader caches", done, bareMedian);
    }
    if (warm) {
        const fs::path kept = root / "warm";
        fs::create_directories(kept / "mesa", ec);
        fs::create_directories(kept / "data", ec);
        // Mesa writes its cache from a background queue: the first runs may leave part of it unwritten.
        for (int i = 0; i < 2; ++i) (void)StartOnce(binary, scene, kept / "mesa", kept / "data");
        std::vector<Run> done;
        for (int i = 0; i < runs; ++i) {
            if (auto r = StartOnce(binary, scene, kept / "mesa", kept / "data"))
                done.push_back(*r);
            else
                ++failures;
        }
        Report("warm: shader caches kept", done, bareMedian);
    }
    if (programsKept) {
        const fs::path data = root / "kept-data";
        fs::create_directories(data, ec);
        for (int i = 0; i < 2; ++i) {
            fs::create_directories(root / "prime-mesa", ec);
            (void)StartOnce(binary, scene, root / "prime-mesa", data);
            fs::remove_all(root / "prime-mesa", ec);
        }
        std::vector<Run> done;
        for (int i = 0; i < runs; ++i) {
            const fs::path fresh = root / ("mesa" + std::to_string(i));
            fs::create_directories(fresh, ec);
            if (auto r = StartOnce(binary, scene, fresh, data))
                done.push_back(*r);
            else
                ++failures;
            fs::remove_all(fresh, ec);
        }
        Report("programs-kept: Mesa's cache empty, the game's program cache kept", done, bareMedian);
    }
    fs::remove_all(root, ec);
    return failures == 0 ? 0 : 1;
}
