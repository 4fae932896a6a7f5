/*
 * Builds the JSON object that closes a run, combining the engine's clock and load count, the hub's
 * level fields and all stored preferences.
 */
#include "SimSummary.h"

#include <variant>

#include "SimHubFields.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

nlohmann::json AllPrefs(const engine::PreferenceStore& prefs) {
    // Starts as an object so that an empty store gives {} and not null.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : prefs.Entries()) {
        // The generic lambda assigns whichever type the entry holds, so each preference keeps its
        // own JSON type.
        std::visit([&](const auto& value) { all[entry.key] = value; }, entry.value);
    }
    return all;
}

}  // namespace

nlohmann::json SimSummary(const engine::Engine& engine, const engine::PreferenceStore& prefs, const SimHubFields& hub) {
    // The first scene load is not a reload: three loads give 2.
    nlohmann::json summary = {{"frames", engine.clock().frameCount()},
                              {"reloads", engine.sceneLoadCount() - 1},
                              {"level", hub.level(engine)},
                              {"levelNo", hub.levelNo(engine)},
                              {"levelText", hub.levelText(engine)},
                              {"flags", hub.flags(engine)},
                              {"timeScale", engine.clock().timeScale()},
                              {"prefs", AllPrefs(prefs)}};
    return nlohmann::json{{"summary", std::move(summary)}};
}
