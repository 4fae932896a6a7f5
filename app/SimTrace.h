#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "SimPlayerFields.h"
#include "SimWatch.h"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine
class SimHubFields;

// The trace: a JSON Lines file with one line a frame, or nowhere when no file was named.
class SimTrace {
public:
    // Throws BadInput when the file cannot be written.
    void Open(const std::optional<std::filesystem::path>& file);
    bool IsOpen() const { return file_.is_open(); }
    void Write(const nlohmann::json& line);

    // The line for a frame that has just run. Not const: the advertising SDK is one of the
    // engine's servers, made on first use, and the trace remembers the rig it last saw.
    nlohmann::json FrameLine(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs,
                                    const SimHubFields& hub, const std::vector<WatchSpec>& watches);

    // What the player sees of adverts: {"banner": shown, "showing": "interstitial" | "rewarded" | null}.
    static nlohmann::json Adverts(engine::Engine& engine);

private:
    std::ofstream file_;
    SimPlayerFields fight_;
};
