/*
 * Draws one level of a loaded scene into a PNG. The level index picks a root object from the
 * scene's GameHandler, and that object's path in the hierarchy is looked up in the scene's JSON to
 * find the level file it was built from. Tiles and enemies come from parsing that file, while each
 * enemy's view radius and angle are read from the live objects, matched by position. Work needs
 * the scene already loaded and both options set; TakeWords makes sure of the options.
 */
#include "MapCommand.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "LevelMap.h"
#include "ai/AIArea.h"
#include "ai/AIController.h"
#include "level/GameHandler.h"
#include "level/LevelFileParser.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/JsonFile.h"

namespace {

const char* TransferName(TransferMode mode) {
    switch (mode) {
        case TransferMode::TransferData: return "TransferData";
        case TransferMode::ExtractData: return "ExtractData";
        case TransferMode::UploadData: return "UploadData";
        case TransferMode::Download: return "Download";
    }
    return "?";
}

// Names from the topmost parent down, joined by slashes, as in World/Levels/First. FindLevelFile
// builds its paths the same way, and the two must match exactly.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

// The file of the `{"$build": "Level", "file": ...}` value that describes the object at `wanted`,
// searched through the scene file's objects and their children.
std::optional<std::string> FindLevelFile(const nlohmann::json& objects, const std::string& parent,
                                         const std::string& wanted) {
    if (!objects.is_array()) return std::nullopt;
    for (const nlohmann::json& object : objects) {
        // An object without a string name is skipped together with its children, as no path can be
        // made for them.
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) continue;
        const std::string path = parent.empty() ? object["name"].get<std::string>()
                                                : parent + "/" + object["name"].get<std::string>();
        // An object at the right path that is not a level does not end the search; a sibling of
        // the same name may still match.
        if (path == wanted && object.value("$build", "") == "Level" && object.contains("file") &&
            object["file"].is_string()) {
            return object["file"].get<std::string>();
        }
        if (object.contains("children")) {
            if (auto found = FindLevelFile(object["children"], path, wanted)) return found;
        }
    }
    return std::nullopt;
}

std::filesystem::path LevelFileOf(const std::filesystem::path& scene, const std::string& rootPath) {
    const nlohmann::json document = engine::ReadJsonFile(scene);
    // A scene without an objects list is searched as an empty array and so ends in the error
    // below.
    const auto file = FindLevelFile(document.value("objects", nlohmann::json::array()), "", rootPath);
    if (!file) throw std::runtime_error(scene.string() + ": " + rootPath + " is not built from a level file");
    // A relative file name is resolved against the scene's own folder, not the working folder.
    return scene.parent_path() / *file;
}

// Each enemy of the layout with the scanner of the enemy built on its tile.
std::vector<EnemySight> SightsOf(const LevelLayout& layout, const engine::GameObject& root) {
    const auto built = root.GetComponentsInChildren<AIController>(true);
    std::vector<EnemySight> sights;
    for (const LevelEnemy& enemy : layout.enemies) {
        const float x = kTileSize * float(enemy.spot.col) + kTileSize / 2;
        // Rows count down from the north while z grows northwards, so the row is flipped: in a
        // level of 10 rows, row 0 lies 9.5 tiles along z and row 9 half a tile.
        const float z = kTileSize * float(layout.rows() - 1 - enemy.spot.row) + kTileSize / 2;
        const AIController* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const AIController* candidate : built) {
            // Measured in the root's own space, so it does not matter where the level stands in
            // the scene. Height is left out of the distance.
            const engine::Vector3 at = root.transform().InverseTransformPoint(candidate->transform().position());
            const float distance = std::hypot(at.x - x, at.z - z);
            if (distance < best) best = distance, nearest = candidate;
        }
        // An enemy half a tile away or more does not count as being on this tile. Throwing instead
        // of skipping keeps one sight per enemy in the layout's order, which LevelMap requires.
        const AIArea* eyes = nearest && best < kTileSize / 2 ? nearest->Area.get() : nullptr;
        if (!eyes) {
            throw std::runtime_error(layout.file + ": the scene built no enemy with a scanner on the tile of enemy " +
                                     std::to_string(enemy.number));
        }
        sights.push_back({eyes->viewRadius, eyes->viewAngle});
    }
    return sights;
}

}  // namespace

MapCommand::MapCommand() : SceneCommand("map") {}

void MapCommand::DeclareOptions(OptionParser& options) {
    SceneCommand::DeclareOptions(options);
    options.Add("--level", [this](const std::string& value) -> std::optional<std::string> {
        int level = 0;
        // Only the lower bound can be tested here; Work tests the upper one against the loaded
        // scene's list of levels.
        if (!ParseNumber(value, level) || level < 0) return "--level takes a level index from 0, not '" + value + "'";
        level_ = level;
        return std::nullopt;
    });
    options.Add("--out", [this](const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return "--out needs a file path";
        out_ = value;
        return std::nullopt;
    });
}

std::optional<std::string> MapCommand::TakeWords(const std::vector<std::string>& words) {
    if (!words.empty()) return "unexpected '" + words.front() + "'";
    if (!level_) return "--level N is needed";
    if (!out_) return "--out F.png is needed";
    return std::nullopt;
}

std::unique_ptr<engine::PreferenceStore> MapCommand::DefaultPrefs(std::ostream&) const {
    return engine::PreferenceStore::InMemory();
}

int MapCommand::Work(std::ostream& out, std::ostream& err) {
    const GameHandler* hub = GameHandler::Instance.get();
    if (!hub) throw std::runtime_error(scene().string() + ": the scene has no GameHandler listing its levels");
    const int total = int(hub->Levels.size());
    if (*level_ >= total) {
        err << Prefix() << "--level " << *level_ << ": " << scene().string() << " has " << total
            << " levels (0 to " << total - 1 << ")\n";
        return kExitBadArguments;
    }
    const engine::GameObject* root = hub->Levels[size_t(*level_)].get();
    if (!root) throw std::runtime_error(scene().string() + ": level " + std::to_string(*level_) + " is missing");
    // Kept in a named variable because LevelMap holds only a reference to the layout while it
    // draws.
    const LevelLayout layout = LevelFileParser::ParseFile(LevelFileOf(scene(), PathOf(*root)));
    char number[8];
    std::snprintf(number, sizeof number, "%02d", *level_);
    std::string title = std::string("Level ") + number + ": " + LevelKindName(layout.kind);
    if (layout.transfer) title += std::string(", ") + TransferName(*layout.transfer);
    const MapPicture picture = LevelMap(layout, SightsOf(layout, *root), title).Draw();
    picture.SavePng(*out_);
    out << Prefix() << "wrote " << out_->string() << " (" << picture.width() << " x " << picture.height() << ", "
        << layout.file << ")\n";
    return kExitDone;
}
