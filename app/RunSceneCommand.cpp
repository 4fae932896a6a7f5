#include "RunSceneCommand.h"

#include <fmt/format.h>
#include <charconv>
#include <exception>
#include <optional>
#include <ostream>

#include "CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

namespace {

struct RunSceneOptions {
    std::filesystem::path scene = DefaultScenePath();
    std::optional<std::filesystem::path> prefs;
    uint32_t seed = 0;
    int frames = 300;
};

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> Parse(const std::vector<std::string>& args, RunSceneOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return "option " + option + " needs a value";
        const std::string& value = args[++i];
        if (option == "--scene") {
            options.scene = value;
        } else if (option == "--prefs") {
            options.prefs = value;
        } else if (option == "--seed") {
            if (!ParseNumber(value, options.seed))
                return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        } else if (option == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 1) {
                return "--frames takes a whole number of at least 1, not '" + value + "'";
            }
        } else {
            return "unknown option '" + option + "'";
        }
    }
    return std::nullopt;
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
