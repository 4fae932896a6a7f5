#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a scene builder is asked for: one `{"$build": name, ...}` value of a scene file.
struct SceneBuildRequest {
    const nlohmann::json& arguments;        // the value's keys but "$build"
    const nlohmann::json& parts;            // the scene file's "parts" (null when it has none)
    const std::filesystem::path& sceneFile; // files named by the arguments are relative to its folder
    const std::string& objectPath;          // the object the value describes or belongs to
    // What the builder said of its sources when it made the value the scene holds now ("" before
    // the first build, and after the scene file changed).
    const std::string& previousToken;
};

// What a builder made, and a token that names its sources as they were (their text, say). No
// value keeps the last one made: a builder whose sources still match `previousToken` need not
// build again, which keeps reloads cheap.
struct SceneBuilt {
    std::optional<nlohmann::json> value;
    std::string token;
};

// Named makers of scene file values from sources outside the scene file (a level drawn in a text
// file, say). The game registers its builders as it starts; the scene file names them with
// `{"$build": name, ...}` wherever a value goes (docs/scene-format.md). A builder is run on every
// load and reload, so what it reads is read as it is then. It throws to refuse: the scene load
// fails with its message.
class SceneBuilders {
public:
    using Builder = std::function<SceneBuilt(const SceneBuildRequest&)>;

    SceneBuilders() = delete;
    // A second builder of one name replaces the first.
    static void Register(const std::string& name, Builder builder);
    static const Builder* Find(std::string_view name);
};

}  // namespace engine
