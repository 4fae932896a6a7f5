/*
 * Plays a script into an engine whose frame loop belongs to the caller, who calls BeforeFrame once
 * a frame, in rising order, before stepping.
 */
#include "ScriptPlayer.h"

#include <stdexcept>

#include "SimCommand.h"

namespace {
constexpr int kFramesPerSecond = 30;
}

ScriptPlayer::ScriptPlayer(engine::Engine& engine, SimScript script, std::ostream& notes)
    : script_(std::move(script)), input_(engine, notes) {}

std::optional<std::string> ScriptPlayer::Load(const std::filesystem::path& file, SimScript& script) {
    try {
        script = ReadSimScript(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return CheckScriptCalls(script, file.string());
}

void ScriptPlayer::BeforeFrame(int frame) {
    const double startOfFrame = double(frame - 1) / kFramesPerSecond;
    input_.BeginFrame();
    // next_ moves forward through the list as it stands, so a step placed behind a later one waits
    // for it.
    while (next_ < script_.steps.size() && script_.steps[next_].at <= startOfFrame + 1e-9) {
        input_.Apply(script_.steps[next_++]);
    }
}
