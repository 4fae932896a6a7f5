#pragma once
#include <filesystem>

#include "platform/scene/SceneBuilders.h"

// The scene builders that read level files (docs/shipped-scene.md), registered as the game starts:
//   {"$build": "Level", "file": "../levels/main/level-00.level", "name": "Level 00", ...}
//       a level root, built from the file and the scene's parts; its other keys stay on the root,
//       but "startAt": [x, y, z] places the root so that its start tile's centre is there;
//   {"$build": "LevelInstruction", "file": ...}  the header's instruction text;
//   {"$build": "LevelPicture", "file": ...}      the header's picture resource name.
class LevelSceneBuilders {
public:
    LevelSceneBuilders() = delete;
    static void Register();
    // The level file an argument list names, relative to the scene file's folder.
    static const std::filesystem::path& FileOf(const engine::SceneBuildRequest& request);
};
