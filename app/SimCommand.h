#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "SceneCommand.h"
#include "SimFrameLoop.h"
#include "SimScript.h"
#include "SimTrace.h"
#include "SimWatch.h"

// `sim [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--seconds S | --frames N]
//      [--trace PATH] [--watch Type.Field | --watch Path/To/Object:Type.Field]... [--autoplay]
//      [--level N]`: runs a scene headless at 30 frames per second of real time, feeding it a
// script of steps, and writes a JSON Lines trace, one line a frame, then a summary line. With
// --autoplay the bot plays too, level after level; --level N starts at level index N. A bad
// script, trace path or watch exits 2.
class SimCommand : public SceneCommand {
public:
    SimCommand() : SceneCommand("sim") {}

protected:
    void DeclareOptions(OptionParser& options) override;
    // A simulation starts from a fresh install unless it is given a preference file.
    std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const override;
    void Open(std::ostream& err) override;
    void Load() override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::optional<std::string> TakeLength(const std::string& option, const std::string& value);
    void OpenScript();

    std::optional<std::filesystem::path> scriptFile_;
    std::optional<std::filesystem::path> traceFile_;
    int frames_ = 10 * kSimFramesPerSecond;
    bool lengthGiven_ = false;
    std::vector<WatchSpec> watches_;
    bool autoplay_ = false;
    std::optional<int> level_;
    SimScript script_;
    SimTrace trace_;
};

// Checks what can be checked before a run: the keys, types and operations a script names.
std::optional<std::string> CheckScriptCalls(const SimScript& script, const std::string& fileName);
// Reads and checks a script; a script that is no good throws BadInput naming the file and step.
SimScript OpenSimScript(const std::filesystem::path& file);
