#pragma once
#include <filesystem>
#include <vector>

// What `levels --check` needs of a scene, read from its file without loading it (a scene with a
// broken level file does not load): the level files it plays, in order, and how many enemy icons
// its HUD has. Throws engine::SceneError for a file that cannot be read.
struct SceneLevels {
    std::filesystem::path scene;
    std::vector<std::filesystem::path> files;
    int enemyIcons = 0;

    static SceneLevels Read(const std::filesystem::path& scene);
};

// The scenes the game ships: the main one and the auto-aim one.
std::vector<std::filesystem::path> ShippedScenes();
