#pragma once
#include <filesystem>

#include "level/LevelLayout.h"
#include "level/LevelProblem.h"
#include "platform/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Checks a level file as the game loads it: what the parser says, then LevelRules, then the level
// built as the scene builds it, in an engine of its own, with every thing on its map walked to
// over the nav mesh the game bakes for it. Every problem found, not just the first.
class LevelCheck {
public:
    // `enemyIcons`: how many enemy icons the HUD of the scene playing the level has.
    explicit LevelCheck(int enemyIcons) : enemyIcons_(enemyIcons) {}

    LevelProblems CheckFile(const std::filesystem::path& file) const;
    LevelProblems CheckLayout(const LevelLayout& layout) const;

private:
    LevelProblems CheckReach(const LevelLayout& layout) const;

    int enemyIcons_;
};

// The centre of a map tile on the floor, in the level root's space.
engine::Vector3 TileCentre(const LevelLayout& layout, int row, int col);
