#pragma once
#include "SceneCommand.h"

// `run-scene [--scene PATH] [--prefs PATH] [--seed N] [--frames N]`: loads a scene, runs it
// headless for N frames of 1/30 s and prints a summary.
class RunSceneCommand : public SceneCommand {
public:
    RunSceneCommand() : SceneCommand("run-scene") {}

protected:
    void DeclareOptions(OptionParser& options) override;
    std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    void PrintSummary(std::ostream& out);

    int frames_ = 300;
};
