// Long headless sessions of the shipped scene through the simulator, as fast as they run.
//   BM_SimWinLose/traced:0|1: levels won and lost in turn, a scene reload every 7 s of play, with
//     and without a trace; "x_real_time" is simulated seconds per wall-clock second (goal: 1,000
//     or more).
//   BM_SimNoReloads: the same length of play in one level, for scale.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "PairTiming.h"
#include "RunSceneCommand.h"

namespace engine::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kSeconds = 140;
constexpr int kCycleSeconds = 7;

fs::path Folder() {
    const fs::path folder = fs::temp_directory_path() / "stillshot-sim-bench";
    fs::create_directories(folder);
    return folder;
}

// Each cycle starts the level, wins it (odd cycles) or dies (even ones), and continues, which
// reloads the scene.
fs::path WinLoseScript(bool reloads) {
    std::ostringstream steps;
    for (int cycle = 0; cycle < kSeconds / kCycleSeconds; ++cycle) {
        const int start = cycle * kCycleSeconds;
        if (cycle > 0) steps << ",\n";
        steps << "{\"at\": " << start + 0.2 << ", \"call\": \"GameHandler.Started\"}";
        if (!reloads) break;
        steps << ",\n{\"at\": " << start + 1 << ", \"call\": \"GameHandler."
              << (cycle % 2 ? "MissionCompleted" : "PlayerDeath") << "\"}";
        steps << ",\n{\"at\": " << start + 6 << ", \"call\": \"GameHandler.Action\"}";
    }
    const fs::path file = Folder() / (reloads ? "win-lose.json" : "one-level.json");
    std::ofstream(file) << "{\"steps\": [" << steps.str() << "]}";
    return file;
}

void RunSession(benchmark::State& state, bool reloads, bool traced) {
    std::vector<std::string> args = {"sim",     "--scene",   DefaultScenePath().string(), "--script",
                                     WinLoseScript(reloads).string(), "--seconds", std::to_string(kSeconds)};
    if (traced) args.insert(args.end(), {"--trace", (Folder() / "trace.jsonl").string()});
    double seconds = 0;
    std::string summary;
    for (auto _ : state) {
        std::ostringstream out, err;
        int code = 0;
        seconds += Seconds([&] { code = RunCommandLine(args, out, err); });
        if (code != 0) state.SkipWithError(("the run failed: " + err.str()).c_str());
        summary = out.str();
    }
    state.counters["x_real_time"] = kSeconds * double(state.iterations()) / seconds;
    const auto reloadsAt = summary.find("\"reloads\":");
    state.counters["reloads"] = reloadsAt == std::string::npos ? -1 : std::stod(summary.substr(reloadsAt + 10));
}

void BM_SimWinLose(benchmark::State& state) { RunSession(state, true, state.range(0) != 0); }
BENCHMARK(BM_SimWinLose)->ArgName("traced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SimNoReloads(benchmark::State& state) { RunSession(state, false, false); }
BENCHMARK(BM_SimNoReloads)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
