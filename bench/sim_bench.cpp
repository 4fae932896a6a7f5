// Long headless sessions of the shipped scene through the simulator, as fast as they run.
//   BM_SimWinLose/traced:0|1: a level won, then levels lost, a scene reload every 7 s of play, with
//     and without a trace; "x_real_time" is simulated seconds per second of the run's processor
//     time (goal: 1,000 or more).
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

constexpr int kSeconds = 136;
constexpr int kWinSeconds = 10, kLoseSeconds = 7;

// A folder in memory when there is one: the runs measure the simulation, not the disk.
fs::path Folder() {
    const fs::path shm = "/dev/shm";
    const fs::path folder = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "stillshot-sim-bench";
    fs::create_directories(folder);
    return folder;
}

// From a save that has won three levels: the fourth is won (objective, exit door, continue),
// then each random level after it is lost and continued, which reloads the scene every 7 s.
fs::path WinLoseScript(bool reloads) {
    std::ostringstream steps;
    steps << R"({"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "joystick": [0, 1]}, {"at": 1.5, "joystick": [0, 0]})";
    if (reloads) {
        // The fourth level's two guards fall, its hostages count as freed, and the rig walks out.
        steps << R"(, {"at": 3.0, "call": "AIController.Die", "args": [[0, 0, 1]]},
            {"at": 3.1, "call": "AIController.Die", "args": [[0, 0, 1]]},
            {"at": 3.5, "call": "GameHandler.TaskCollect"},
            {"at": 4.0, "teleport": "Level/Level 03/Door"}, {"at": 9.0, "call": "GameHandler.Action"})";
        for (int start = kWinSeconds; start + kLoseSeconds <= kSeconds; start += kLoseSeconds) {
            steps << ",\n{\"at\": " << start + 0.2 << ", \"call\": \"GameHandler.Started\"}"
                  << ",\n{\"at\": " << start + 1 << ", \"call\": \"GameHandler.PlayerDeath\"}"
                  << ",\n{\"at\": " << start + 6 << ", \"call\": \"GameHandler.Action\"}";
        }
    }
    const fs::path file = Folder() / (reloads ? "win-lose.json" : "one-level.json");
    std::ofstream(file) << "{\"steps\": [" << steps.str() << "]}";
    return file;
}

// A save that has won the three first levels.
fs::path FreshSave() {
    const fs::path file = Folder() / "prefs.db";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
    std::ostringstream out, err;
    RunCommandLine({"prefs", "--prefs", file.string(), "set", "LevelCount", "3"}, out, err);
    return file;
}

void RunSession(benchmark::State& state, bool reloads, bool traced) {
    std::vector<std::string> args = {"sim",     "--scene",   DefaultScenePath().string(), "--script",
                                     WinLoseScript(reloads).string(), "--seconds", std::to_string(kSeconds),
                                     "--prefs", (Folder() / "prefs.db").string()};
    if (traced) args.insert(args.end(), {"--trace", (Folder() / "trace.jsonl").string()});
    double seconds = 0;
    std::string summary;
    for (auto _ : state) {
        state.PauseTiming();
        FreshSave();
        state.ResumeTiming();
        std::ostringstream out, err;
        int code = 0;
        seconds += Seconds([&] { code = RunCommandLine(args, out, err); });
        if (code != 0) state.SkipWithError(("the run failed: " + err.str()).c_str());
        summary = out.str();
    }
    state.counters["x_real_time"] = kSeconds * double(state.iterations()) / seconds;
    const auto reloadsAt = summary.find("\"reloads\":");
    state.counters["reloads"] = reloadsAt == std::string::npos ? -1 : std::stod(summary.substr(reloadsAt + 10));
    const auto wonAt = summary.find("\"LevelCount\":");
    state.counters["levels_won"] = wonAt == std::string::npos ? -1 : std::stod(summary.substr(wonAt + 13));
}

void BM_SimWinLose(benchmark::State& state) { RunSession(state, true, state.range(0) != 0); }
BENCHMARK(BM_SimWinLose)->ArgName("traced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SimNoReloads(benchmark::State& state) { RunSession(state, false, false); }
BENCHMARK(BM_SimNoReloads)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
