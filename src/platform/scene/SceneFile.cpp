#include "platform/scene/SceneFile.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/scene/ParsedJsonFile.h"
#include "platform/scene/SceneReader.h"

namespace engine {
namespace {

const nlohmann::json& ListAt(SceneReader& reader, const nlohmann::json& document, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto found = document.find(key);
    if (found == document.end()) return empty;
    if (!found->is_array()) reader.FailAt(key, "expected a list of objects");
    return *found;
}

void BuildScene(Engine& engine, const nlohmann::json& document, const std::filesystem::path& file) {
    SceneReader reader(&engine, file.string());
    if (!document.is_object()) reader.FailAt("", "expected {\"objects\": [...], \"templates\": [...]}");
    for (const auto& [key, value] : document.items()) {
        if (key != "objects" && key != "templates" && key != "parts") {
            reader.FailAt(key, "unknown key (a scene has objects, templates, parts)");
        }
    }
    for (const nlohmann::json& description : ListAt(reader, document, "templates")) reader.BuildTemplate(description);
    for (const nlohmann::json& description : ListAt(reader, document, "objects")) reader.BuildSceneObject(description);
    reader.SetFields();
}

}  // namespace

void BuildSceneFromFile(Engine& engine, const std::filesystem::path& file) {
    ParsedJsonFile source(file);
    BuildScene(engine, source.Read(), file);
}

void LoadSceneFile(Engine& engine, const std::filesystem::path& file) {
    // Reloads read the file again but parse it again only when it changed.
    auto source = std::make_shared<ParsedJsonFile>(file);
    engine.LoadScene([source](Engine& loading) { BuildScene(loading, source->Read(), source->file()); });
}

}  // namespace engine
