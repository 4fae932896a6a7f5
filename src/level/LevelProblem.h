#pragma once
#include <string>
#include <vector>

#include "level/LevelLayout.h"

// One thing wrong with a level file, where it was written and why, as an editor jumps to it:
// `data/levels/main/level-07.level:14:9: '7' cannot be reached from the start '@'`.
struct LevelProblem {
    std::string file;
    FilePlace place;
    std::string reason;

    std::string Line() const {
        return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + reason;
    }
};

using LevelProblems = std::vector<LevelProblem>;
