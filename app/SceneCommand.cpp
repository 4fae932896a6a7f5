#include "SceneCommand.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

std::filesystem::path DefaultScenePath() { return std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json"; }

SceneCommand::SceneCommand(std::string name) : Command(std::move(name)), scene_(DefaultScenePath()) {}

SceneCommand::~SceneCommand() = default;

void SceneCommand::DeclareOptions(OptionParser& options) {
    options.Add("--scene", [this](const std::string& value) -> std::optional<std::string> {
        scene_ = value;
        return std::nullopt;
    });
    options.Add("--prefs", [this](const std::string& value) -> std::optional<std::string> {
        prefsFile_ = value;
        return std::nullopt;
    });
    options.Add("--seed", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseNumber(value, seed_)) return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        return std::nullopt;
    });
}

void SceneCommand::Open(std::ostream& err) {
    prefs_ = prefsFile_ ? engine::PreferenceStore::Open(*prefsFile_, err) : DefaultPrefs(err);
    engine_ = std::make_unique<engine::Engine>(seed_);
    engine_->SetPreferenceStore(prefs_.get());
}

void SceneCommand::Load() { engine::LoadSceneFile(*engine_, scene_); }
