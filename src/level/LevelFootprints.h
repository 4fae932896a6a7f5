#pragma once
#include "level/LevelLayout.h"
#include "level/LevelProblem.h"

namespace engine {
class GameObject;
}

// Where what the builder made of a level reaches past its own tile: a door wider than the tile it
// stands on, a prop pushed against its wall. Anything else written on a tile so reached would stand
// inside it, so one tile would hold two things.
class LevelFootprints {
public:
    // `level`: the root built from `layout`, active, with its colliders in place.
    static LevelProblems Check(const LevelLayout& layout, const engine::GameObject& level);
};
