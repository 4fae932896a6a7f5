#pragma once
#include <string>
#include <vector>

#include "level/LevelLayout.h"

// One thing wrong with a level file, where it was written and why, as an editor jumps to it:
// `data/levels/main/level-07.level:14:9: enemy 7 cannot be reached from the start '@'`. A problem
// with the file as a whole (it cannot be read) has no place: line 0.
struct LevelProblem {
    std::string file;
    FilePlace place;
    std::string reason;

    std::string Line() const {
        if (place.line <= 0) return file + ": " + reason;
        return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + reason;
    }
};

using LevelProblems = std::vector<LevelProblem>;
