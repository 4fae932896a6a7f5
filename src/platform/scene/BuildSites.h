#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The `{"$build": name, ...}` values of a scene document, found once when the document is parsed
// and made again by their builders (SceneBuilders) on every load. Each is replaced in the document
// by what its builder made; its own keys are kept apart so the next load can build it again.
// The "parts" are not searched: builders read them as they stand.
class BuildSites {
public:
    // Takes every site out of `document` (leaving null in its place).
    static BuildSites TakeFrom(nlohmann::json& document);

    bool empty() const { return sites_.empty(); }
    // Runs every builder and puts what it made into `document`; true when that changed the
    // document. A builder that is missing or refuses throws SceneError naming the scene file, the
    // object and the builder's reason.
    bool BuildInto(nlohmann::json& document, const std::filesystem::path& sceneFile);

private:
    struct Site {
        nlohmann::json::json_pointer at;
        std::string builder;
        nlohmann::json arguments;
        std::string objectPath;
        std::string token;  // the builder's, for the value the document holds
    };

    void Take(nlohmann::json& value, nlohmann::json::json_pointer& at, const std::string& objectPath);
    void TakeObject(nlohmann::json& description, nlohmann::json::json_pointer& at, const std::string& parentPath);

    std::vector<Site> sites_;
};

}  // namespace engine
