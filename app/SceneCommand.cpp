/*
 * Sets up and tears down what a scene run needs. Options choose the scene, store and seed; Open
 * creates the store and then the engine that uses it, Load reads the scene into that engine, and
 * Close saves the store.
 */
#include "SceneCommand.h"

#include <ostream>

#include "BakedNavMeshes.h"
#include "CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ParsedJsonFile.h"
#include "platform/scene/SceneFile.h"

std::filesystem::path DefaultScenePath() { return std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json"; }

SceneCommand::SceneCommand(std::string name) : Command(std::move(name)), scene_(DefaultScenePath()) {}

SceneCommand::~SceneCommand() {
    // The engine goes before the store it writes to. When the process ends with the command, the
    // scene's parsed document is left to the exit; every teardown hook still runs.
    std::optional<engine::ParsedJsonFile::ExitFollows> exiting;
    if (ProcessEndsWithCommand()) exiting.emplace();
    // Reset by hand so that it happens while `exiting` is still alive; left to the members' own
    // destruction, it would come after.
    engine_.reset();
}

void SceneCommand::DeclareOptions(OptionParser& options) {
    options.Add("--scene", [this](const std::string& value) -> std::optional<std::string> {
        scene_ = value;
        return std::nullopt;
    });
    options.Add("--prefs", [this](const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return "--prefs needs a file path";
        prefsFile_ = value;
        return std::nullopt;
    });
    options.Add("--seed", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseNumber(value, seed_)) return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        return std::nullopt;
    });
}

void SceneCommand::Open(std::ostream& err) {
    if (prefsFile_) {
        // Checked before opening, so a path such as a directory is reported as bad input.
        if (const auto what = engine::PreferenceStore::NotARegularFile(*prefsFile_)) {
            throw BadInput("--prefs " + prefsFile_->string() + ": " + *what + ", not a regular file");
        }
    }
    prefs_ = prefsFile_ ? engine::PreferenceStore::Open(*prefsFile_, err) : DefaultPrefs(err);
    engine_ = std::make_unique<engine::Engine>(seed_);
    // The engine gets a plain pointer; prefs_ keeps ownership and must outlive it.
    engine_->SetPreferenceStore(prefs_.get());
    UseBakedNavMeshes(*engine_, scene_);
}

void SceneCommand::Load() { engine::LoadSceneFile(*engine_, scene_); }

bool SceneCommand::Close(std::ostream& err) {
    // No store means Open did not get that far, so there is nothing to save and no failure to
    // report.
    if (!prefs_ || prefs_->Flush()) return true;
    err << Prefix()
        << engine::ValidUtf8("the preferences of this run could not be saved to " + prefs_->File().string()) << "\n";
    return false;
}
