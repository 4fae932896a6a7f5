#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "SimFrame.h"
#include "SimJsonText.h"
#include "SimPlayer.h"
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

    // Writes the line for a frame that has just run. Not const: the advertising SDK is one of the
    // engine's servers, made on first use, and the trace remembers the rig it last saw.
    void WriteFrame(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs, const SimHubFields& hub,
                    const std::vector<WatchSpec>& watches);

private:
    void Read(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs, const SimHubFields& hub,
              const std::vector<WatchSpec>& watches);
    void ReadWatches(const engine::Engine& engine, const std::vector<WatchSpec>& watches);

    std::ofstream file_;
    SimPlayerFields fight_;
    std::optional<SimPlayer> body_;  // made on first use: the types it reads are known once the program runs
    // Kept from line to line with their lists and buffer.
    SimFrame frame_;
    SimJsonText line_;
};
