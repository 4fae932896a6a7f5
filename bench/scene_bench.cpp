// Reloading the shipped scene: every object goes and the scene is built again from its file.
//   BM_ReloadShippedScene: a reload (and the frame it ends) with the file untouched, and the same
//     with the file changed on disk since the last load, timed in one run; "ratio" is untouched
//     over changed (goal: at most 0.5). The untouched one is the shipped file itself, unchanged
//     for longer than a file stamp needs to settle, as a game's scene is.
//   BM_ReloadUntouchedShippedScene: the untouched reload alone, for profiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "PairTiming.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

namespace engine::bench {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped scene that can be marked changed without touching the project's data; the
// level files it names are the shipped ones, through a link beside it. One folder per data folder:
// checkouts side by side each link their own levels.
fs::path SceneCopy(const std::string& name) {
    const fs::path data = STILLSHOT_DATA_DIR;
    const fs::path folder =
        fs::temp_directory_path() / ("stillshot-scene-bench-" + std::to_string(std::hash<std::string>{}(data.string())));
    fs::create_directories(folder / "scenes");
    const fs::path levels = folder / "levels";
    if (!fs::exists(fs::symlink_status(levels))) fs::create_directory_symlink(data / "levels", levels);
    const fs::path copy = folder / "scenes" / name;
    fs::copy_file(fs::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json", copy, fs::copy_options::overwrite_existing);
    return copy;
}

fs::path ShippedFile() { return fs::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json"; }

struct ShippedScene {
    fs::path file;
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::InMemory();
    Engine engine{1};

    explicit ShippedScene(fs::path scene) : file(std::move(scene)) {
        engine.SetPreferenceStore(prefs.get());
        LoadSceneFile(engine, file);
        engine.Step();
    }
    void Reload() {
        engine.RequestSceneReload();
        engine.Step();
    }
};

// Rewrites the file with one more or one less trailing newline: the same scene, other text.
void Touch(const fs::path& file, bool longer) {
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (longer) {
        text += "\n";
    } else if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void BM_ReloadShippedScene(benchmark::State& state) {
    ShippedScene untouched(ShippedFile()), changed(SceneCopy("changed.json"));
    double untouchedSeconds = 0, changedSeconds = 0;
    bool longer = true;
    for (auto _ : state) {
        state.PauseTiming();
        Touch(changed.file, longer);
        longer = !longer;
        state.ResumeTiming();
        // Taken in turn, so neither side always runs on a warmer cache.
        if (longer) untouchedSeconds += Seconds([&] { untouched.Reload(); });
        changedSeconds += Seconds([&] { changed.Reload(); });
        if (!longer) untouchedSeconds += Seconds([&] { untouched.Reload(); });
    }
    ReportPair(state, "changed_on_disk", changedSeconds, "untouched", untouchedSeconds);
    state.counters["untouched_ms"] = untouchedSeconds / double(state.iterations()) * 1e3;
    state.counters["changed_on_disk_ms"] = changedSeconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ReloadShippedScene)->Unit(benchmark::kMillisecond);

// The untouched reload alone, for profiles.
void BM_ReloadUntouchedShippedScene(benchmark::State& state) {
    ShippedScene untouched(ShippedFile());
    for (auto _ : state) untouched.Reload();
}
BENCHMARK(BM_ReloadUntouchedShippedScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
