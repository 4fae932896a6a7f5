#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelLayout.h"
#include "level/LevelProblem.h"
#include "level/LevelSceneFile.h"
#include "platform/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Checks a level file as a scene loads it: what the parser says, then LevelRules, then the scene
// loaded in an engine of its own with its level roots built from the file: no built prop reaching
// onto another thing's tile (LevelFootprints), and every thing on the map walked to over the nav
// mesh the game bakes for the level (LevelReachability). Every problem found, not just the first.
class LevelCheck {
public:
    // `scene`: the scene that plays the level, whose HUD and parts it is held to.
    explicit LevelCheck(const LevelSceneFile& scene) : scene_(scene) {}

    LevelProblems CheckFile(const std::filesystem::path& file) const;

private:
    LevelProblems CheckBuilt(const std::filesystem::path& file, const LevelLayout& layout) const;
    std::optional<LevelProblem> LoadScene(engine::Engine& engine, const std::filesystem::path& file,
                                          const LevelLayout& layout) const;
    LevelProblems CheckReach(engine::Engine& engine, const LevelLayout& layout, const engine::GameObject& level) const;

    const LevelSceneFile& scene_;
};

// The centre of a map tile on the floor, in the level root's space.
engine::Vector3 TileCentre(const LevelLayout& layout, int row, int col);
