/*
 * Reads a scene as plain JSON and picks out what a level check needs, building no scene objects.
 * Read parses the document, finds the GameHandler component for its icon count, then walks the
 * document for level files. EveryLevelFrom reuses the same walk on a copy to point each site at
 * one file, so both agree on what counts as a level site.
 */
#include "level/LevelSceneFile.h"

#include <functional>

#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneError.h"

namespace {

using nlohmann::json;

// Every `{"$build": ..., "file": ...}` value that names a level file, in document order.
void ForEachLevelSite(json& value, const std::function<void(json&)>& visit) {
    // A matching object is handed over whole and not searched further, so a site inside another
    // site's arguments is not visited. An object with a different builder, or with no "file", is
    // searched like any other.
    if (value.is_object()) {
        const auto builder = value.find("$build");
        if (builder != value.end() && builder->is_string() && value.contains("file")) {
            const std::string name = builder->get<std::string>();
            if (name == "Level" || name == "LevelInstruction" || name == "LevelPicture") {
                visit(value);
                return;
            }
        }
        for (auto& [key, child] : value.items()) {
            // Whatever lies under a "parts" key is left alone, at any depth, so level sites there
            // are neither listed nor rewritten.
            if (key != "parts") ForEachLevelSite(child, visit);
        }
    } else if (value.is_array()) {
        for (json& child : value) ForEachLevelSite(child, visit);
    }
}

// The first component of `type` in a list of scene objects, depth first.
const json* FindComponent(const json& objects, const std::string& type) {
    // Anything that is not an array ends this branch, so the caller can pass "objects" or
    // "children" unchecked. An object's own components are tried before its children, and its
    // children before the next object.
    if (!objects.is_array()) return nullptr;
    for (const json& object : objects) {
        if (!object.is_object()) continue;
        if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
            for (const json& component : *components) {
                if (component.is_object() && component.value("type", "") == type) return &component;
            }
        }
        if (const auto children = object.find("children"); children != object.end()) {
            if (const json* found = FindComponent(*children, type)) return found;
        }
    }
    return nullptr;
}

}  // namespace

LevelSceneFile LevelSceneFile::Read(const std::filesystem::path& scene) {
    LevelSceneFile file;
    file.scene_ = scene;
    file.document_ = engine::ReadJsonFile(scene);
    const json* hub = nullptr;
    if (file.document_.is_object() && file.document_.contains("objects")) {
        hub = FindComponent(file.document_["objects"], "GameHandler");
    }
    if (!hub) throw engine::SceneError(scene.string() + ": no GameHandler in the scene");
    // A hub without "fields" gives an empty object, and without an "AICount" array the icon count
    // stays 0.
    const json fields = hub->value("fields", json::object());
    if (const auto icons = fields.find("AICount"); icons != fields.end() && icons->is_array()) {
        file.enemyIcons_ = int(icons->size());
    }
    ForEachLevelSite(file.document_, [&](json& site) {
        // Instruction and picture sites are passed over here, so a level that also has those is
        // not listed again for them. Indexing "file" adds no key, since the walk visits only
        // objects that contain it.
        if (site["$build"] != "Level" || !site["file"].is_string()) return;
        // As the scene's builders name them: relative to the scene file's folder.
        file.levelFiles_.push_back((scene.parent_path() / site["file"].get<std::string>()).lexically_normal());
    });
    return file;
}

json LevelSceneFile::EveryLevelFrom(const std::filesystem::path& file) const {
    // The rewrite is done on a copy, so this object can produce documents for several files in
    // turn.
    json document = document_;
    const std::string name = NameInScene(file);
    ForEachLevelSite(document, [&](json& site) { site["file"] = name; });
    return document;
}

// Absolute: the scene's copy is read from elsewhere, and its names are taken from its folder.
std::string LevelSceneFile::NameInScene(const std::filesystem::path& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}
