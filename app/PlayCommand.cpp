/*
 * Runs a scene in a window until the session ends, recording and tracing each finished frame if
 * asked, and prints a JSON summary. Open prepares the script, the trace and a snapshot of the
 * preferences. Loading is held back until Work has built the PlaySession, which sets the screen
 * size. Timings and notes go to `err`, so `out` carries the summary alone.
 */
#include "PlayCommand.h"

#include <fmt/format.h>

#include <ostream>

#include "PlaySession.h"
#include "ReplayCommand.h"
#include "ScreenshotCommand.h"
#include "SimCommand.h"
#include "SimHubFields.h"
#include "SimSummary.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

PlayCommand::PlayCommand() : SceneCommand("play") {}
PlayCommand::~PlayCommand() = default;

void PlayCommand::DeclareOptions(OptionParser& options) {
    SceneCommand::DeclareOptions(options);
    auto path = [](std::optional<std::filesystem::path>& into) {
        // The handler keeps a reference to the member it fills, so the command must outlive the
        // parser's use of it.
        return [&into](const std::string& value) -> std::optional<std::string> {
            into = value;
            return std::nullopt;
        };
    };
    options.Add("--record", path(recordFile_));
    options.Add("--script", path(scriptFile_));
    options.Add("--trace", path(traceFile_));
    options.Add("--frames", [this](const std::string& value) -> std::optional<std::string> {
        int frames = 0;
        if (!ParseNumber(value, frames) || frames < 1) return "--frames takes a whole number of at least 1";
        frames_ = frames;
        return std::nullopt;
    });
    options.Add("--size", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseWindowSize(value, width_, height_)) {
            return "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, not '" + value + "'";
        }
        return std::nullopt;
    });
}

// Playing keeps the player's progress, as the game on a phone does.
std::unique_ptr<engine::PreferenceStore> PlayCommand::DefaultPrefs(std::ostream& err) const {
    return engine::PreferenceStore::Open(engine::PreferenceStore::DefaultPath(), err);
}

void PlayCommand::Open(std::ostream& err) {
    if (scriptFile_) script_ = OpenSimScript(*scriptFile_);
    trace_.Open(traceFile_);
    SceneCommand::Open(err);
    // Taken before the scene loads, because playing changes the store and a replay has to begin
    // from the values this run began with.
    startingPrefs_ = PrefsSnapshot(prefs());
}

// The window opens before the scene loads: the scene is laid out for its screen.
void PlayCommand::Load() {}

int PlayCommand::Work(std::ostream& out, std::ostream& err) {
    PlaySession session(engine(), {.width = width_, .height = height_, .frames = frames_,
                                   .script = scriptFile_ ? &script_ : nullptr},
                        err);
    // The header needs the session's screen size, which comes from the real window and need not
    // equal the --size values.
    if (recordFile_) {
        InputRecording header;
        header.seed = seed();
        // An absolute path still finds the scene when the recording is replayed from another
        // working directory.
        header.scene = std::filesystem::absolute(scene()).string();
        header.prefs = startingPrefs_;
        std::tie(header.screenWidth, header.screenHeight) = session.screenSize();
        header.scripted = scriptFile_.has_value();
        recording_.Open(*recordFile_, header);
    }
    // The base class's loading, which the empty Load above put off until the screen had its size.
    SceneCommand::Load();
    const SimHubFields hub;
    int frame = 0;
    session.Run([&](const RecordedFrame& done) {
        // Frames are numbered from 1, so the first traced frame is frame 1.
        ++frame;
        if (recording_.IsOpen()) recording_.Write(done);
        trace_.WriteFrame(frame, engine(), prefs(), hub, {});
    });
    // Starting the scene makes the first frame unlike the rest, so it is shown apart and left out
    // of the averages: 301 frames divide the sums by 300. A single frame would divide by zero,
    // hence the condition.
    if (const auto& totals = session.timeTotals(); totals.frames > 1) {
        const double perFrame = 1000.0 / (totals.frames - 1);
        const FrameSplit& slowest = totals.slowestGame;
        err << Prefix()
            << fmt::format("{} frames; the first (starting the scene): logic {:.2f} ms, physics {:.2f} ms, render "
                           "{:.2f} ms; the others, per frame: logic {:.2f} ms, physics {:.2f} ms, render {:.2f} ms; "
                           "slowest logic and physics: {:.2f} + {:.2f} ms (frame {})\n",
                           totals.frames, totals.first.logic * 1000, totals.first.physics * 1000,
                           totals.first.render * 1000, totals.sum.logic * perFrame, totals.sum.physics * perFrame,
                           totals.sum.render * perFrame, slowest.logic * 1000, slowest.physics * 1000,
                           totals.slowestFrame);
    }
    const nlohmann::json summary = SimSummary(engine(), prefs(), hub);
    trace_.Write(summary);
    out << summary.dump() << "\n";
    return kExitDone;
}
