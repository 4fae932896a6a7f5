/*
 * Reads facts about a scene straight from its JSON, with no engine: Read finds the GameHandler
 * component through FindComponent and takes the icon count from its fields.
 */
#include "SceneLevels.h"

#include <nlohmann/json.hpp>

#include "SceneCommand.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneError.h"

namespace {

using nlohmann::json;

// The first component of `type` in the scene's objects, depth first.
const json* FindComponent(const json& objects, const std::string& type) {
    if (!objects.is_array()) return nullptr;
    for (const json& object : objects) {
        if (!object.is_object()) continue;
        if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
            for (const json& component : *components) {
                // The result points into the parsed document and is valid only as long as that
                // lives.
                if (component.is_object() && component.value("type", "") == type) return &component;
            }
        }
        // An object's own components are searched before its children's, and its children before
        // its next sibling.
        if (const auto children = object.find("children"); children != object.end()) {
            if (const json* found = FindComponent(*children, type)) return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneLevels SceneLevels::Read(const std::filesystem::path& scene) {
    const json document = engine::ReadJsonFile(scene);
    SceneLevels levels{scene, {}, 0};
    const json* hub = nullptr;
    // The key is checked first because indexing a const document with an absent key is undefined.
    if (document.is_object() && document.contains("objects")) hub = FindComponent(document["objects"], "GameHandler");
    if (!hub) throw engine::SceneError(scene.string() + ": no GameHandler in the scene");
    const json fields = hub->value("fields", json::object());
    // The count is the array's length: three entries give 3, and an absent or non-array field
    // leaves 0.
    if (const auto icons = fields.find("AICount"); icons != fields.end() && icons->is_array()) {
        levels.enemyIcons = int(icons->size());
    }
    // TODO level files
    return levels;
}

std::vector<std::filesystem::path> ShippedScenes() {
    return {DefaultScenePath(), std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "autoaim.json"};
}
