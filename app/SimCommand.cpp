#include "SimCommand.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>

#include "CommandLine.h"
#include "RunSceneCommand.h"
#include "SceneRunOptions.h"
#include "SimInput.h"
#include "SimScript.h"
#include "SimWatch.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

namespace {

constexpr int kFramesPerSecond = 30;
const char* kFlags[] = {"StartGame", "MovementStart", "TaskCompleted", "KeyCollected", "LevelCompleted", "GameOver"};

struct SimOptions : SceneRunOptions {
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> trace;
    int frames = 10 * kFramesPerSecond;
    bool lengthGiven = false;
    std::vector<WatchSpec> watches;
};

std::optional<std::string> Parse(const std::vector<std::string>& args, SimOptions& options) {
    return ParseOptionPairs(
        args, [&](const std::string& option, const std::string& value) -> std::optional<std::string> {
            std::optional<std::string> problem;
            if (options.Take(option, value, problem)) {
                return problem;
            } else if (option == "--script") {
                options.script = value;
            } else if (option == "--trace") {
                options.trace = value;
            } else if (option == "--frames" || option == "--seconds") {
                if (options.lengthGiven) return "give --seconds or --frames, once";
                options.lengthGiven = true;
                if (option == "--frames") {
                    if (!ParseNumber(value, options.frames) || options.frames < 1)
                        return "--frames takes a whole number of at least 1";
                } else {
                    double seconds = 0;
                    if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e6) {
                        return "--seconds takes a number of seconds above 0";
                    }
                    options.frames = std::max(1, int(std::lround(seconds * kFramesPerSecond)));
                }
            } else if (option == "--watch") {
                try {
                    options.watches.push_back(ParseWatch(value));
                } catch (const std::invalid_argument& error) {
                    return error.what();
                }
            } else {
                return "unknown option '" + option + "'";
            }
            return std::nullopt;
        });
}

}  // namespace

std::optional<std::string> CheckScriptCalls(const SimScript& script, const std::string& fileName) {
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const SimStep& step = script.steps[i];
        const auto where = fmt::format("{}: step at {} s: ", fileName, step.at);
        if (step.kind == SimStep::Kind::Key && !engine::KeyCodeFromName(step.name)) {
            return where + "no key named \"" + step.name + "\"";
        }
        if (step.kind != SimStep::Kind::Call) continue;
        const engine::TypeInfo* type = engine::TypeInfo::FindByName(step.type);
        if (!type || !type->IsA(engine::Component::StaticType())) return where + "no component type named " + step.type;
        const auto* call = type->FindInvocation(step.operation);
        if (!call) return where + step.type + " has no operation " + step.operation;
        if (call->parameterCount != int(step.args.size())) {
            return where + fmt::format("{}.{} takes {} arguments, not {}", step.type, step.operation,
                                       call->parameterCount, step.args.size());
        }
    }
    return std::nullopt;
}

namespace {

// GameHandler's fields the trace shows, found once; each reads null while the build has no such
// field or no GameHandler is active.
class HubFields {
public:
    HubFields() : level_(Find("LevelCount")), levelNo_(Find("LevelNo")), levelText_(Find("LevelCountText")) {
        for (const char* flag : kFlags) flags_.emplace_back(flag, Find(flag));
    }

    nlohmann::json level(const engine::Engine& engine) const { return Read(level_, engine); }
    nlohmann::json levelNo(const engine::Engine& engine) const { return Read(levelNo_, engine); }

    nlohmann::json flags(const engine::Engine& engine) const {
        nlohmann::json flags = nlohmann::json::object();
        for (const auto& [name, field] : flags_) flags[name] = Read(field, engine);
        return flags;
    }

    // The text shown as the level number ("LEVEL 05").
    nlohmann::json levelText(const engine::Engine& engine) const {
        const nlohmann::json path = Read(levelText_, engine);
        if (!path.is_string()) return nullptr;
        return Read(Find(path.get<std::string>() + ":UI.Text.text"), engine);
    }

private:
    static std::optional<WatchSpec> Find(const std::string& field) {
        try {
            return ParseWatch(field.find(':') == std::string::npos ? "GameHandler." + field : field);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }
    static nlohmann::json Read(const std::optional<WatchSpec>& field, const engine::Engine& engine) {
        return field ? ReadWatch(*field, engine) : nlohmann::json();
    }

    std::optional<WatchSpec> level_, levelNo_, levelText_;
    std::vector<std::pair<std::string, std::optional<WatchSpec>>> flags_;
};

nlohmann::json AllPrefs(const engine::PreferenceStore& prefs) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : prefs.Entries()) {
        std::visit([&](const auto& value) { all[entry.key] = value; }, entry.value);
    }
    return all;
}

}  // namespace

int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimOptions options;
    options.scene = DefaultScenePath();
    if (auto problem = Parse(args, options)) {
        err << "stillshot sim: " << *problem << "\n";
        PrintUsage(err);
        return 2;
    }
    SimScript script;
    if (options.script) {
        try {
            script = ReadSimScript(*options.script);
        } catch (const std::runtime_error& error) {
            err << "stillshot sim: " << error.what() << "\n";
            return 2;
        }
        if (auto problem = CheckScriptCalls(script, options.script->string())) {
            err << "stillshot sim: " << *problem << "\n";
            return 2;
        }
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.trace) {
        traceFile.open(*options.trace);
        if (!traceFile) {
            err << "stillshot sim: cannot write the trace to " << options.trace->string() << "\n";
            return 2;
        }
        trace = &traceFile;
    }

    // A simulation starts from a fresh install unless it is given a preference file.
    auto prefs =
        options.prefs ? engine::PreferenceStore::Open(*options.prefs, err) : engine::PreferenceStore::InMemory();
    engine::Engine engine(options.seed);
    engine.SetPreferenceStore(prefs.get());
    SimInput input(engine, err);
    const HubFields hub;
    try {
        engine::LoadSceneFile(engine, options.scene);
        size_t nextStep = 0;
        for (int frame = 1; frame <= options.frames; ++frame) {
            const double startOfFrame = double(frame - 1) / kFramesPerSecond;
            input.BeginFrame();
            while (nextStep < script.steps.size() && script.steps[nextStep].at <= startOfFrame + 1e-9) {
                input.Apply(script.steps[nextStep++]);
            }
            engine.Step(1.0 / kFramesPerSecond);
            if (trace) {
                nlohmann::json line = {{"frame", frame},
                                       {"t", double(frame) / kFramesPerSecond},
                                       {"reloads", engine.sceneLoadCount() - 1},
                                       {"timeScale", engine.clock().timeScale()},
                                       {"fixedDeltaTime", engine.clock().fixedDeltaTime()},
                                       {"level", hub.level(engine)},
                                       {"levelNo", hub.levelNo(engine)},
                                       {"flags", hub.flags(engine)},
                                       {"coins", prefs->GetInt("TotalCoins")}};
                nlohmann::json watched = nlohmann::json::object();
                for (const WatchSpec& watch : options.watches) watched[watch.text] = ReadWatch(watch, engine);
                line["watch"] = std::move(watched);
                *trace << line.dump() << "\n";
            }
        }
    } catch (const std::exception& error) {
        err << "stillshot sim: " << error.what() << "\n";
        return 1;
    }
    nlohmann::json summary = {{"frames", engine.clock().frameCount()},
                              {"reloads", engine.sceneLoadCount() - 1},
                              {"level", hub.level(engine)},
                              {"levelNo", hub.levelNo(engine)},
                              {"levelText", hub.levelText(engine)},
                              {"flags", hub.flags(engine)},
                              {"timeScale", engine.clock().timeScale()},
                              {"prefs", AllPrefs(*prefs)}};
    const std::string line = nlohmann::json{{"summary", summary}}.dump();
    if (trace) *trace << line << "\n";
    out << line << "\n";
    return 0;
}
