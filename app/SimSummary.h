#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine
class SimHubFields;

// The run's last line: {"summary": {frames, reloads, level, levelNo, levelText, flags, timeScale,
// prefs: every key in the store}}.
nlohmann::json SimSummary(const engine::Engine& engine, const engine::PreferenceStore& prefs, const SimHubFields& hub);
