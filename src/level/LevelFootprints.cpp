/*
 * Finds things of a level that stand where another thing's colliders reach. Each child of the
 * level root is traced back to the tile it stands on and to the thing written there; its collider
 * boxes are then tested against the tiles around it. A thing found on a reached tile becomes a
 * problem placed at that thing's mark. Boxes are compared in world space and tiles are worked out
 * in the root's space, so positions pass through the root's transform both ways.
 */
#include "level/LevelFootprints.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "level/LevelCheck.h"
#include "level/LevelThings.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace {

using Tile2 = std::pair<int, int>;  // map row, column

// The floor, walls, cover and lintels: the boxes the builder merges over runs of tiles, named
// after their part.
bool IsStructure(const std::string& name) {
    // The trailing space is part of the match, so a part named "Walled" would not count as
    // structure.
    for (const char* part : {"Floor ", "Wall ", "Cover ", "Lintel "}) {
        if (name.starts_with(part)) return true;
    }
    return false;
}

struct Things {
    std::map<Tile2, LevelThing> at;

    explicit Things(const LevelLayout& layout) {
        if (layout.start) at[{layout.start->row, layout.start->col}] = {"the start '@'", *layout.start};
        for (const LevelThing& thing : LevelThings(layout)) {
            if (thing.mustReach) at[{thing.spot.row, thing.spot.col}] = thing;  // patrol points may be walked over
        }
    }
    // A tile off the map is simply not found and gives null. The pointer stays valid as long as
    // this Things does.
    const LevelThing* Find(Tile2 tile) const {
        const auto found = at.find(tile);
        return found == at.end() ? nullptr : &found->second;
    }
};

// Whether a box reaches where a thing on a tile stands: within half a metre of the tile's centre.
// A door whose corner only grazes the tile beside it leaves room for what stands there.
bool Covers(const engine::Bounds& box, engine::Vector3 centre) {
    // Height is ignored. With a centre at x = 3, a box coming from the west must pass 2.5 to
    // count; touching it exactly does not.
    constexpr float kStanding = 0.5f;
    const engine::Vector3 low = box.min(), high = box.max();
    return low.x < centre.x + kStanding && high.x > centre.x - kStanding && low.z < centre.z + kStanding &&
           high.z > centre.z - kStanding;
}

std::string Place(const FilePlace& place) { return std::to_string(place.line) + ":" + std::to_string(place.column); }

}  // namespace

LevelProblems LevelFootprints::Check(const LevelLayout& layout, const engine::GameObject& level) {
    const Things things(layout);
    const engine::Transform& root = level.transform();
    const auto tileOf = [&](engine::Vector3 world) {
        const engine::Vector3 local = root.InverseTransformPoint(world);
        // Rows count from the north while z grows northwards, hence the flip: with 10 rows, z = 3
        // gives row 8. floor keeps x = -0.5 in column -1, where a plain cast would give column 0.
        return Tile2{layout.rows() - 1 - int(std::floor(local.z / kTileSize)), int(std::floor(local.x / kTileSize))};
    };
    LevelProblems found;
    for (const engine::Transform* part : root.children()) {
        // A floor box lies under many things, and Covers ignores height, so it would be reported
        // against all of them.
        if (IsStructure(part->gameObject().name())) continue;
        const Tile2 own = tileOf(part->position());
        const LevelThing* owner = things.Find(own);
        if (!owner) continue;
        // Gathered over all of the part's boxes, so two boxes reaching one tile give one problem.
        std::map<Tile2, bool> reached;
        for (const engine::BoxCollider* box : part->gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
            const engine::Bounds bounds = box->bounds();
            const Tile2 a = tileOf(bounds.min());
            const Tile2 b = tileOf(bounds.max());
            // The box's minimum z gives the larger row, so the ends are put in order first.
            for (int row = std::min(a.first, b.first); row <= std::max(a.first, b.first); ++row) {
                for (int col = std::min(a.second, b.second); col <= std::max(a.second, b.second); ++col) {
                    if (Covers(bounds, root.TransformPoint(TileCentre(layout, row, col)))) reached[{row, col}] = true;
                }
            }
        }
        for (const auto& [tile, yes] : reached) {
            // A thing naturally covers its own tile.
            const LevelThing* other = tile == own ? nullptr : things.Find(tile);
            if (!other) continue;
            found.push_back({layout.file, other->spot.place,
                             other->what + " stands inside " + owner->what + " (at " + Place(owner->spot.place) +
                                 "), which reaches onto this tile"});
        }
    }
    return found;
}
