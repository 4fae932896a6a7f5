#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SimFrame.h"
#include "SimWatch.h"

// GameHandler's fields the trace shows, found once; each reads null while the build has no such
// field or no GameHandler is active.
class SimHubFields {
public:
    SimHubFields();

    nlohmann::json level(const engine::Engine& engine) const { return Read(level_, engine); }
    nlohmann::json levelNo(const engine::Engine& engine) const { return Read(levelNo_, engine); }
    nlohmann::json flags(const engine::Engine& engine) const;
    // The same flags in name order, into a list kept from frame to frame.
    void ReadFlags(const engine::Engine& engine, std::vector<SimNamedValue>& into) const;
    // The text shown as the level number ("LEVEL 05").
    nlohmann::json levelText(const engine::Engine& engine) const;

private:
    static std::optional<WatchSpec> Find(const std::string& field);
    static nlohmann::json Read(const std::optional<WatchSpec>& field, const engine::Engine& engine);

    std::optional<WatchSpec> level_, levelNo_, levelText_;
    std::vector<std::pair<std::string, std::optional<WatchSpec>>> flags_;  // in name order
};
