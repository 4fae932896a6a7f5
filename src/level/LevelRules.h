#pragma once
#include "level/LevelLayout.h"
#include "level/LevelProblem.h"

// What a level needs to be played through that neither the file format nor the parser demands:
// two or more computers on a computer level (one is always the right one), at least one enemy,
// patrol points for the enemies to walk, no more enemies than the HUD has icons, and no floor open
// to the void. Reads the layout alone; whether things can be walked to is LevelReachability's part.
class LevelRules {
public:
    explicit LevelRules(int enemyIcons) : enemyIcons_(enemyIcons) {}

    // Every problem, in the order the checks find them.
    LevelProblems Check(const LevelLayout& layout) const;

private:
    void CheckComputers(const LevelLayout& layout, LevelProblems& found) const;
    void CheckEnemies(const LevelLayout& layout, LevelProblems& found) const;
    void CheckEdges(const LevelLayout& layout, LevelProblems& found) const;

    int enemyIcons_;
};
