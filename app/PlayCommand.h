#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "InputRecording.h"
#include "SceneCommand.h"
#include "SimScript.h"
#include "SimTrace.h"

// `play [--scene PATH] [--prefs PATH] [--seed N] [--record FILE] [--script PATH] [--frames N]
// [--trace PATH] [--size WxH]`: plays a scene in a window, in real time at 30 frames a second,
// with the mouse, the keyboard and touches; --record saves the seed, the saved preferences it
// started from and every frame's input, for `replay`. A script (as for sim) and a frame count
// drive a run that nobody plays, and --trace writes the simulator's trace of it.
class PlayCommand : public SceneCommand {
public:
    PlayCommand();
    ~PlayCommand() override;

protected:
    void DeclareOptions(OptionParser& options) override;
    std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const override;
    void Open(std::ostream& err) override;
    void Load() override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::optional<std::filesystem::path> recordFile_;
    std::optional<std::filesystem::path> scriptFile_;
    std::optional<std::filesystem::path> traceFile_;
    std::optional<int> frames_;
    int width_ = 1280;
    int height_ = 720;
    SimScript script_;
    SimTrace trace_;
    RecordingWriter recording_;
    nlohmann::json startingPrefs_;
};
