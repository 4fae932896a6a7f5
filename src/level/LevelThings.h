#pragma once
#include <string>
#include <vector>

#include "level/LevelLayout.h"

// Everything a level's map places on a tile, named as a message about it names it ("enemy 3",
// "the coin stack '$'"), with whether a walker from the start must be able to get there.
struct LevelThing {
    std::string what;
    TileSpot spot;
    bool mustReach = true;  // false: it need only be on the nav mesh (a patrol point)
};

std::vector<LevelThing> LevelThings(const LevelLayout& layout);
