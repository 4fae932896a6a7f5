/*
 * Turns a scene document into live engine objects, either once or as a load that the engine can
 * run again. Building takes two passes: templates and objects are made first, then the queued
 * fields are set, so a field may refer to an object described later. The repeatable load keeps its
 * document and last build between runs, and compares engine, document revision and resource state
 * to choose between replaying that build and reading the document again.
 */
#include "platform/scene/SceneFile.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ParsedJsonFile.h"
#include "platform/scene/ScenePlan.h"
#include "platform/scene/SceneReader.h"

namespace engine {
namespace {

// A missing key gives an empty list rather than an error; the list is static because the caller
// gets a reference.
const nlohmann::json& ListAt(SceneReader& reader, const nlohmann::json& document, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto found = document.find(key);
    if (found == document.end()) return empty;
    if (!found->is_array()) reader.FailAt(key, "expected a list of objects");
    return *found;
}

void BuildScene(SceneReader& reader, const nlohmann::json& document) {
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

// A scene file as one engine loads and reloads it: the document, and the last build of it while
// the document and the resources it reached stay as they were.
class SceneSource {
public:
    explicit SceneSource(const std::filesystem::path& file) : file_(file) {}

    void Build(Engine& engine) {
        try {
            BuildOrMake(engine);
        } catch (...) {
            // After a failed run no build is kept, so the next one starts from the document.
            plan_.reset();
            throw;
        }
    }

private:
    void BuildOrMake(Engine& engine) {
        const nlohmann::json& document = file_.Read();
        if (plan_ && planFor_ == Key{&engine, file_.revision(), Resources::storeId(), Resources::generation()}) {
            plan_->Make(engine);
            return;
        }
        plan_.reset();
        SceneReader reader(&engine, file_.file().string());
        BuildScene(reader, document);
        // Null when the build reached a resource template; the next run then builds from the
        // document too.
        plan_ = ScenePlan::Capture(reader);
        // Read after the build, since building can load resources and move the generation; a key
        // taken before it would not match on the next reload.
        planFor_ = {&engine, file_.revision(), Resources::storeId(), Resources::generation()};
    }

    struct Key {
        const Engine* engine = nullptr;
        uint64_t document = 0, resources = 0, resourcesGeneration = 0;
        bool operator==(const Key&) const = default;
    };

    ParsedJsonFile file_;
    std::unique_ptr<ScenePlan> plan_;
    Key planFor_;
};

}  // namespace

void BuildSceneFromFile(Engine& engine, const std::filesystem::path& file) {
    ParsedJsonFile source(file);
    SceneReader reader(&engine, file.string());
    BuildScene(reader, source.Read());
}

void LoadSceneFile(Engine& engine, const std::filesystem::path& file) {
    // Reloads check the file again; an unchanged one is made again from its last build.
    auto source = std::make_shared<SceneSource>(file);
    engine.LoadScene([source](Engine& loading) { source->Build(loading); });
}

}  // namespace engine
