/*
 * Runs a recorded session again without a window. Open reads the recording, and Work rebuilds its
 * starting state (preferences, screen size, seed, scene) before stepping through its frames.
 * RecordedSource feeds the input server the input of the frame the loop has selected, so each
 * frame must be selected before the engine steps. PrefsSnapshot and RestorePrefs are a pair that
 * carries preferences to and from JSON.
 */
#include "ReplayCommand.h"

#include <ostream>

#include "BakedNavMeshes.h"
#include "SimHubFields.h"
#include "SimInput.h"
#include "SimSummary.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/input/InputServer.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"
#include "platform/system/Screen.h"

namespace {

// Hands the input server each recorded frame's input in turn.
class RecordedSource : public engine::InputSource {
public:
    // Keeps a reference, so the recording must outlive the source.
    explicit RecordedSource(const InputRecording& recording) : recording_(recording) {}
    void SetFrame(size_t frame) { frame_ = frame; }
    // The index is not checked here; the loop in Work keeps it within the recorded frames.
    void Poll(engine::InputState& state) override { state = recording_.frames[frame_].input; }

private:
    const InputRecording& recording_;
    size_t frame_ = 0;
};

}  // namespace

nlohmann::json PrefsSnapshot(const engine::PreferenceStore& prefs) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : prefs.Entries()) {
        // Each value is stored with its own type, so integers and floats stay distinct in the
        // JSON, which RestorePrefs relies on.
        std::visit([&](const auto& value) { all[entry.key] = value; }, entry.value);
    }
    return all;
}

void RestorePrefs(engine::PreferenceStore& prefs, const nlohmann::json& snapshot) {
    for (const auto& [key, value] : snapshot.items()) {
        // Integers must be tested first, because is_number is true for them too: 5 goes back as an
        // int, 5.0 as a float. Values of other types are skipped.
        if (value.is_number_integer()) {
            prefs.SetInt(key, value.get<int32_t>());
        } else if (value.is_number()) {
            prefs.SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            prefs.SetString(key, value.get<std::string>());
        }
    }
}

void ReplayCommand::DeclareOptions(OptionParser& options) {
    options.Add("--trace", [this](const std::string& value) -> std::optional<std::string> {
        traceFile_ = value;
        return std::nullopt;
    });
}

// The recording comes first; options may follow it.
std::optional<std::string> ReplayCommand::TakeWords(const std::vector<std::string>& words) {
    if (words.empty()) return "give the recording to replay";
    file_ = words.front();
    OptionParser options;
    DeclareOptions(options);
    std::vector<std::string> rest;
    // The words after the file name get a parser of their own; what it leaves over, such as a
    // second file name, is refused.
    if (auto problem = options.Parse({words.begin() + 1, words.end()}, rest)) return problem;
    if (!rest.empty()) return "give the recording to replay, once";
    return std::nullopt;
}

void ReplayCommand::Open(std::ostream&) {
    try {
        recording_ = InputRecording::Read(file_);
    } catch (const std::runtime_error& error) {
        throw BadInput(error.what());
    }
    trace_.Open(traceFile_);
}

int ReplayCommand::Work(std::ostream& out, std::ostream& err) {
    // Declared before the engine, which holds a plain pointer to it, so that it is destroyed after
    // the engine.
    auto prefs = engine::PreferenceStore::InMemory();
    RestorePrefs(*prefs, recording_.prefs);
    engine::Screen::SetSize(recording_.screenWidth, recording_.screenHeight);
    engine::Engine engine(recording_.seed);
    engine.SetPreferenceStore(prefs.get());
    RecordedSource source(recording_);
    auto& input = engine.Service<engine::InputServer>();
    input.SetSource(&source);
    input.SetDesktopControls(true);
    std::optional<SimInput> scripted;
    if (recording_.scripted) scripted.emplace(engine, err);
    UseBakedNavMeshes(engine, recording_.scene);
    engine::LoadSceneFile(engine, recording_.scene);
    const SimHubFields hub;
    for (size_t i = 0; i < recording_.frames.size(); ++i) {
        const RecordedFrame& frame = recording_.frames[i];
        // Everything recorded for the frame is applied before Step, so that the step already runs
        // with it.
        for (bool paused : frame.applicationPauses) engine.SendApplicationPause(paused);
        if (frame.screen) engine::Screen::SetSize(frame.screen->first, frame.screen->second);
        if (frame.closeAdvert) engine.Service<engine::AdSdk>().CloseEarly();
        if (scripted) {
            scripted->BeginFrame();
            for (const SimStep& step : frame.steps) scripted->Apply(step);
        }
        source.SetFrame(i);
        engine.Step(frame.seconds);
        // Trace frames count from 1: frames[0] is written as frame 1.
        trace_.WriteFrame(int(i + 1), engine, *prefs, hub, {});
    }
    // The source is destroyed before the engine, so the input server must let go of it first.
    input.SetSource(nullptr);
    const nlohmann::json summary = SimSummary(engine, *prefs, hub);
    trace_.Write(summary);
    out << summary.dump() << "\n";
    return kExitDone;
}
