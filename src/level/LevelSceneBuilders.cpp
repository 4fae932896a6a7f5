#include "level/LevelSceneBuilders.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "level/LevelBuilder.h"
#include "level/LevelFileCache.h"
#include "level/LevelFileError.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"

namespace {

using nlohmann::json;

// An unchanged file keeps what was built from it (its text is the token).
engine::SceneBuilt BuildLevel(const engine::SceneBuildRequest& request) {
    const auto level = LevelFileCache::Read(LevelSceneBuilders::FileOf(request));
    if (!request.previousToken.empty() && request.previousToken == level->text) return {std::nullopt, level->text};
    const LevelLayout* layout = &level->layout;
    json root = request.arguments;
    root.erase("file");
    if (!root.contains("name")) throw std::runtime_error("a level needs a \"name\"");
    if (auto startAt = root.find("startAt"); startAt != root.end()) {
        // The root goes where its start tile's centre lands on the given place.
        const bool point = startAt->is_array() && startAt->size() == 3 &&
                           std::all_of(startAt->begin(), startAt->end(), [](const json& n) { return n.is_number(); });
        if (!point || root.contains("position")) {
            throw std::runtime_error("startAt: expected [x, y, z], and no \"position\" beside it");
        }
        const TileSpot& start = *layout->start;
        const float x = kTileSize * float(start.col) + kTileSize / 2;
        const float z = kTileSize * float(layout->rows() - 1 - start.row) + kTileSize / 2;
        root["position"] = {(*startAt)[0].get<float>() - x, (*startAt)[1].get<float>(), (*startAt)[2].get<float>() - z};
        root.erase("startAt");
    }
    return {LevelBuilder::Build(*layout, request.parts, std::move(root), request.objectPath), level->text};
}

engine::SceneBuilt BuildInstruction(const engine::SceneBuildRequest& request) {
    const auto level = LevelFileCache::Read(LevelSceneBuilders::FileOf(request));
    if (!request.previousToken.empty() && request.previousToken == level->text) return {std::nullopt, level->text};
    return {level->layout.instruction, level->text};
}

// A picture the resources do not have is the level file's fault, and named there.
engine::SceneBuilt BuildPicture(const engine::SceneBuildRequest& request) {
    const auto level = LevelFileCache::Read(LevelSceneBuilders::FileOf(request));
    if (!request.previousToken.empty() && request.previousToken == level->text) return {std::nullopt, level->text};
    const LevelLayout& layout = level->layout;
    std::string error;
    if (!engine::Resources::LoadAsset(layout.picture, engine::Sprite::StaticType(), error)) {
        throw LevelFileError(layout.file, layout.picturePlace.line, layout.picturePlace.column, "picture: " + error);
    }
    return {layout.picture, level->text};
}

[[maybe_unused]] const bool registered = (LevelSceneBuilders::Register(), true);

}  // namespace

void LevelSceneBuilders::Register() {
    engine::SceneBuilders::Register("Level", &BuildLevel);
    engine::SceneBuilders::Register("LevelInstruction", &BuildInstruction);
    engine::SceneBuilders::Register("LevelPicture", &BuildPicture);
}

const std::filesystem::path& LevelSceneBuilders::FileOf(const engine::SceneBuildRequest& request) {
    auto file = request.arguments.find("file");
    if (file == request.arguments.end() || !file->is_string() || file->get_ref<const std::string&>().empty()) {
        throw std::runtime_error("expected \"file\": the level file, relative to the scene file's folder");
    }
    // Asked for every level on every reload: the same two names always join to the same path,
    // so each pair is joined and normalised once (and kept: what comes back stays valid).
    static std::mutex guard;
    using Joined = std::map<std::string, std::filesystem::path, std::less<>>;  // by level file
    static std::map<std::string, Joined, std::less<>> joined;                  // by scene file
    const std::string& name = file->get_ref<const std::string&>();
    const std::lock_guard lock(guard);
    auto scene = joined.find(request.sceneFile.native());
    if (scene == joined.end()) scene = joined.emplace(request.sceneFile.native(), Joined()).first;
    auto found = scene->second.find(name);
    if (found == scene->second.end()) {
        found = scene->second.emplace(name, (request.sceneFile.parent_path() / name).lexically_normal()).first;
    }
    return found->second;
}
