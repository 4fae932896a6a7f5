/*
 * Flattens the layout's separate lists into one list of labelled spots, so a caller can treat them
 * alike. The order is fixed by the calls below, and within a kind it is the layout's own.
 */
#include "level/LevelThings.h"

namespace {

void AddAll(std::vector<LevelThing>& things, const std::vector<TileSpot>& spots, const std::string& what) {
    for (const TileSpot& spot : spots) things.push_back({what, spot});
}

}  // namespace

std::vector<LevelThing> LevelThings(const LevelLayout& layout) {
    std::vector<LevelThing> things;
    // The exit and the safe spot are optional; an absent one adds no entry.
    if (layout.exit) things.push_back({"the exit door 'X'", *layout.exit});
    for (const LevelEnemy& enemy : layout.enemies) things.push_back({"enemy " + std::to_string(enemy.number), enemy.spot});
    for (const LevelPatrolPoint& point : layout.patrol) {
        // The false clears mustReach. The other entries leave it at its default of true.
        things.push_back({std::string("the patrol point '") + point.letter + "'", point.spot, false});
    }
    AddAll(things, layout.itemSpots, "the item spot 'I'");
    AddAll(things, layout.computers, "the computer 'C'");
    AddAll(things, layout.keySpots, "the key spot 'K'");
    AddAll(things, layout.lockerSpots, "the locker spot 'L'");
    AddAll(things, layout.cameras, "the camera 'V'");
    AddAll(things, layout.freeHostages, "the hostage 'H'");
    AddAll(things, layout.cagedHostages, "the caged hostage 'G'");
    if (layout.safeSpot) things.push_back({"the safe spot 'Z'", *layout.safeSpot});
    AddAll(things, layout.coinStacks, "the coin stack '$'");
    AddAll(things, layout.weaponSpots, "the weapon spot 'W'");
    return things;
}
