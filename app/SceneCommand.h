#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "Command.h"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

// A command that runs a scene: takes --scene, --prefs and --seed, opens the preference store and
// an engine, and loads the scene (a scene that fails to load exits 1).
class SceneCommand : public Command {
public:
    explicit SceneCommand(std::string name);
    ~SceneCommand() override;

protected:
    void DeclareOptions(OptionParser& options) override;
    void Open(std::ostream& err) override;
    void Load() override;
    // The preference store's last save; a change that could not be written is reported.
    bool Close(std::ostream& err) override;

    // Where preferences come from when --prefs names no file.
    virtual std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const = 0;

    engine::Engine& engine() { return *engine_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    const std::filesystem::path& scene() const { return scene_; }
    uint32_t seed() const { return seed_; }
    bool prefsFileGiven() const { return prefsFile_.has_value(); }

private:
    std::filesystem::path scene_;
    std::optional<std::filesystem::path> prefsFile_;
    uint32_t seed_ = 0;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;  // after the store: it goes first, as it writes there
};

// The shipped gameplay scene, run when --scene names none.
std::filesystem::path DefaultScenePath();
