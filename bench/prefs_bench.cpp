// What the end of a frame pays to commit the frame's preference writes to a file on disk.
//   BM_PreferenceCommit: one changed value committed, as a frame that saves a counter does.
#include <benchmark/benchmark.h>

#include <filesystem>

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

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
