#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A scene file as the level check reads it, without loading it (a scene with a broken level file
// does not load): the level files it plays, in order, and how many enemy icons its HUD has. It can
// also be rewritten so that every level root is built from one file, for a load that builds that
// file as this scene builds its levels. Read throws engine::SceneError for a file that cannot be
// read or has no hub.
class LevelSceneFile {
public:
    static LevelSceneFile Read(const std::filesystem::path& scene);

    const std::filesystem::path& scene() const { return scene_; }
    const std::vector<std::filesystem::path>& levelFiles() const { return levelFiles_; }
    int enemyIcons() const { return enemyIcons_; }

    // The scene's document with every value built from a level file built from `file` instead,
    // named there as NameInScene gives it.
    nlohmann::json EveryLevelFrom(const std::filesystem::path& file) const;
    static std::string NameInScene(const std::filesystem::path& file);

private:
    std::filesystem::path scene_;
    nlohmann::json document_;
    std::vector<std::filesystem::path> levelFiles_;
    int enemyIcons_ = 0;
};
