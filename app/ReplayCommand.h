#pragma once
#include <filesystem>
#include <optional>

#include "Command.h"
#include "InputRecording.h"
#include "SimTrace.h"

// `replay FILE [--trace PATH]`: runs a recording made by `play --record` again, headless: the
// same seed, scene, starting preferences (in memory: the saved ones are left alone), screen,
// frame lengths and input, so it writes the trace the played run wrote and prints its summary.
class ReplayCommand : public Command {
public:
    ReplayCommand() : Command("replay") {}

protected:
    void DeclareOptions(OptionParser& options) override;
    std::optional<std::string> TakeWords(const std::vector<std::string>& words) override;
    void Open(std::ostream& err) override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::filesystem::path file_;
    std::optional<std::filesystem::path> traceFile_;
    InputRecording recording_;
    SimTrace trace_;
};

namespace engine {
class PreferenceStore;
}
// Every key of a store with its value, as a recording keeps them; and back.
nlohmann::json PrefsSnapshot(const engine::PreferenceStore& prefs);
void RestorePrefs(engine::PreferenceStore& prefs, const nlohmann::json& snapshot);
