/*
 * Runs a scene without a picture, feeding it script steps and, if asked, a bot, while recording a
 * trace. Options fill the fields; Open checks the script and opens the trace, Load puts the chosen
 * level into the preferences before the scene loads, and Work runs the frames and prints a
 * summary. The script checks here also serve other commands through OpenSimScript and
 * CheckScriptCalls, and SimInput counts on them when it applies a step.
 */
#include "SimCommand.h"

#include <fmt/format.h>
#include <cmath>
#include <ostream>

#include "AutoPlaySession.h"
#include "AutoPlayer.h"
#include "SimFrameLoop.h"
#include "SimHubFields.h"
#include "SimInput.h"
#include "SimSummary.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PreferenceStore.h"

// Stops at the first problem and returns it with the file and the step's time, or returns nothing
// when all steps pass.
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
        // Just the number of arguments is compared. A value the operation refuses shows up during
        // the run, where SimInput turns the exception into a note.
        if (call->parameterCount != int(step.args.size())) {
            return where + fmt::format("{}.{} takes {} arguments, not {}", step.type, step.operation,
                                       call->parameterCount, step.args.size());
        }
    }
    return std::nullopt;
}

void SimCommand::DeclareOptions(OptionParser& options) {
    SceneCommand::DeclareOptions(options);
    options.Add("--script", [this](const std::string& value) -> std::optional<std::string> {
        scriptFile_ = value;
        return std::nullopt;
    });
    options.Add("--trace", [this](const std::string& value) -> std::optional<std::string> {
        traceFile_ = value;
        return std::nullopt;
    });
    options.Add("--frames", [this](const std::string& value) { return TakeLength("--frames", value); });
    options.Add("--seconds", [this](const std::string& value) { return TakeLength("--seconds", value); });
    options.AddFlag("--autoplay", [this] { autoplay_ = true; });
    options.Add("--level", [this](const std::string& value) -> std::optional<std::string> {
        int level = 0;
        if (!ParseNumber(value, level) || level < 0) return "--level takes a level index from 0";
        level_ = level;
        return std::nullopt;
    });
    options.Add("--watch", [this](const std::string& value) -> std::optional<std::string> {
        try {
            watches_.push_back(ParseWatch(value));
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return std::nullopt;
    });
}

std::optional<std::string> SimCommand::TakeLength(const std::string& option, const std::string& value) {
    // One flag serves both options, so "--frames 30 --seconds 1" is refused just as a repeated
    // --frames is.
    if (lengthGiven_) return "give --seconds or --frames, once";
    lengthGiven_ = true;
    if (option == "--frames") {
        if (!ParseNumber(value, frames_) || frames_ < 1) return "--frames takes a whole number of at least 1";
        return std::nullopt;
    }
    double seconds = 0;
    // from_chars accepts "inf" and "nan", and nan would slip past both comparisons, hence
    // isfinite. The upper limit keeps the result at 30,000,000 frames, which fits an int.
    if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e6) {
        return "--seconds takes a number of seconds above 0";
    }
    // Rounds to the nearest frame, with at least one: 0.5 s gives 15, while 0.01 s is 0.3 of a
    // frame, rounds to 0 and is raised to 1.
    frames_ = std::max(1, int(std::lround(seconds * kSimFramesPerSecond)));
    return std::nullopt;
}

std::unique_ptr<engine::PreferenceStore> SimCommand::DefaultPrefs(std::ostream&) const {
    return engine::PreferenceStore::InMemory();
}

void SimCommand::Open(std::ostream& err) {
    // The level is chosen through the saved progress, which must then be a throwaway one.
    if (level_ && prefsFileGiven()) throw BadInput("--level plays from a fresh in-memory store and cannot go with --prefs");
    // The script goes first, so a bad one throws before the trace file is opened.
    OpenScript();
    trace_.Open(traceFile_);
    SceneCommand::Open(err);
}

void SimCommand::OpenScript() {
    if (scriptFile_) script_ = OpenSimScript(*scriptFile_);
}

SimScript OpenSimScript(const std::filesystem::path& file) {
    SimScript script;
    try {
        script = ReadSimScript(file);
    } catch (const std::runtime_error& error) {
        // Reading errors and failed checks both leave as BadInput, so callers have one kind of
        // exception to handle.
        throw BadInput(error.what());
    }
    if (auto problem = CheckScriptCalls(script, file.string())) throw BadInput(*problem);
    return script;
}

void SimCommand::Load() {
    // Must come before the scene loads, so that code reading the saved progress during loading
    // finds the chosen level.
    if (level_) ChooseLevel(prefs(), *level_);
    SceneCommand::Load();
}

int SimCommand::Work(std::ostream& out, std::ostream& err) {
    SimInput input(engine(), err);
    const SimHubFields hub;
    // Stays empty without --autoplay, and the before-frame callback then does nothing.
    std::optional<AutoPlayer> bot;
    if (autoplay_) bot.emplace(engine(), /*goOn=*/true);
    RunSimFrames(
        engine(), script_, input, frames_,
        [&](int frame) {
            // Runs after the engine has stepped, so the line shows the state the frame ended in.
            trace_.WriteFrame(frame, engine(), prefs(), hub, watches_);
        },
        [&] {
            if (bot) bot->Act();
        });
    const nlohmann::json summary = SimSummary(engine(), prefs(), hub);
    trace_.Write(summary);
    // Text that is not valid UTF-8 is replaced; the default handler would throw and lose the
    // summary at the end of the run.
    out << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return kExitDone;
}
