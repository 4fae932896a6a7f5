/*
 * Looks up a fixed set of GameHandler fields once and reads them on demand as JSON. Find turns a
 * name into an optional watch and Read turns an empty one into null, so callers need no check for
 * a field that cannot be resolved.
 */
#include "SimHubFields.h"

#include <algorithm>
#include <stdexcept>

namespace {

const char* kFlags[] = {"StartGame", "MovementStart", "TaskCompleted", "KeyCollected", "LevelCompleted", "GameOver"};

}  // namespace

SimHubFields::SimHubFields()
    : level_(Find("LevelCount")), levelNo_(Find("LevelNo")), levelText_(Find("LevelCountText")) {
    for (const char* flag : kFlags) flags_.emplace_back(flag, Find(flag));
    // kFlags is not in alphabetical order, and ReadFlags passes the order of flags_ straight on.
    std::ranges::sort(flags_, {}, [](const auto& flag) -> const std::string& { return flag.first; });
}

nlohmann::json SimHubFields::flags(const engine::Engine& engine) const {
    nlohmann::json flags = nlohmann::json::object();
    for (const auto& [name, field] : flags_) flags[name] = Read(field, engine);
    return flags;
}

void SimHubFields::ReadFlags(const engine::Engine& engine, std::vector<SimNamedValue>& into) const {
    into.clear();
    // The names stored are views into flags_, so this object must outlive the list.
    for (const auto& [name, field] : flags_) into.emplace_back(name, Read(field, engine));
}

nlohmann::json SimHubFields::levelText(const engine::Engine& engine) const {
    const nlohmann::json path = Read(levelText_, engine);
    if (!path.is_string()) return nullptr;
    // The first read gives an object's path, which is joined to the text field and parsed again on
    // each call, as the path may change.
    return Read(Find(path.get<std::string>() + ":UI.Text.text"), engine);
}

std::optional<WatchSpec> SimHubFields::Find(const std::string& field) {
    try {
        // A name with a colon already says which object it belongs to; others get the GameHandler
        // prefix.
        return ParseWatch(field.find(':') == std::string::npos ? "GameHandler." + field : field);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

nlohmann::json SimHubFields::Read(const std::optional<WatchSpec>& field, const engine::Engine& engine) {
    return field ? ReadWatch(*field, engine) : nlohmann::json();
}
