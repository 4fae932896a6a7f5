// What the end of a frame pays to commit the frame's preference writes to a file on disk.
//   BM_PreferenceCommit: one changed value committed, as a frame that saves a counter does, as
//     fast as they go (far faster than a disk syncs: commits then wait for the log to be copied).
//   BM_PreferenceCommitPaced: a 2 KB value committed every 5 ms, six times the rate of a frame
//     that saves every frame; "p99_us" and "max_us" are the slowest commits' real times
//     (the log's syncs happen on the store's own thread, so no commit waits for one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace engine::bench {
namespace {

namespace fs = std::filesystem;

void BM_PreferenceCommit(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "stillshot-prefs-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto store = PreferenceStore::Open(folder / "prefs.db");
    if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
    int value = 0;
    for (auto _ : state) {
        store->SetInt("TotalCoins", ++value);
        if (!store->CommitFrame()) state.SkipWithError("the commit failed");
    }
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferenceCommit)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PreferenceCommitPaced(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const fs::path folder = fs::temp_directory_path() / "stillshot-prefs-bench-paced";
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto store = PreferenceStore::Open(folder / "prefs.db");
    if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        // A value big enough that the log fills a round every few dozen commits.
        store->SetString("Save" + std::to_string(value % 64), std::string(2000, char('a' + value % 26)));
        ++value;
        const auto start = Clock::now();
        if (!store->CommitFrame()) state.SkipWithError("the commit failed");
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferenceCommitPaced)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
