#include "RunSceneCommand.h"

#include <fmt/format.h>
#include <charconv>
#include <exception>
#include <optional>
#include <ostream>

#include "CommandLine.h"
#include "SceneRunOptions.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

namespace {

struct RunSceneOptions : SceneRunOptions {
    int frames = 300;
};

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> Parse(const std::vector<std::string>& args, RunSceneOptions& options) {
    return ParseOptionPairs(args,
                            [&](const std::string& option, const std::string& value) -> std::optional<std::string> {
                                std::optional<std::string> problem;
                                if (options.Take(option, value, problem)) {
                                    return problem;
                                } else if (option == "--frames") {
                                    if (!ParseNumber(value, options.frames) || options.frames < 1) {
                                        return "--frames takes a whole number of at least 1, not '" + value + "'";
                                    }
                                } else {
                                    return "unknown option '" + option + "'";
                                }
                                return std::nullopt;
                            });
}

void CountTree(const engine::Transform& transform, size_t& objects, size_t& components, size_t& active) {
    ++objects;
    components += transform.gameObject().components().size();
    if (transform.gameObject().activeInHierarchy()) ++active;
    for (const engine::Transform* child : transform.children()) CountTree(*child, objects, components, active);
}

}  // namespace

std::filesystem::path DefaultScenePath() { return std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json"; }

int RunSceneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunSceneOptions options;
    options.scene = DefaultScenePath();
    if (auto problem = Parse(args, options)) {
        err << "stillshot run-scene: " << *problem << "\n";
        PrintUsage(err);
        return 2;
    }
    auto prefs = engine::PreferenceStore::Open(options.prefs.value_or(engine::PreferenceStore::DefaultPath()), err);
    engine::Engine engine(options.seed);
    engine.SetPreferenceStore(prefs.get());
    try {
        engine::LoadSceneFile(engine, options.scene);
        const int reportEvery = std::max(1, options.frames / 10);
        for (int frame = 1; frame <= options.frames; ++frame) {
            engine.Step();
            if (options.frames >= 3000 && frame % reportEvery == 0 && frame != options.frames) {
                err << fmt::format("  frame {}/{}\n", frame, options.frames);
            }
        }
    } catch (const std::exception& error) {
        err << "stillshot run-scene: " << error.what() << "\n";
        return 1;
    }
    size_t objects = 0, components = 0, active = 0;
    for (const engine::Transform* root : engine.rootObjects()) CountTree(*root, objects, components, active);
    const engine::Clock& clock = engine.clock();
    out << fmt::format("scene      {}\n", options.scene.string());
    out << fmt::format("frames     {} ({:.2f} s real, {:.2f} s game, time scale {})\n", clock.frameCount(),
                       clock.unscaledTime(), clock.time(), clock.timeScale());
    out << fmt::format("objects    {} ({} active), {} components\n", objects, active, components);
    out << fmt::format("seed       {}\n", options.seed);
    out << fmt::format("prefs      {}\n", prefs->IsPersistent() ? prefs->File().string() : "in memory only");
    return 0;
}
