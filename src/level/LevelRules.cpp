/*
 * Judges a parsed layout and reports each problem with a place in the level file. Check hands one
 * list through three independent passes, so problems come out as computers, enemies, then open
 * edges, and a failure in one pass does not stop the next. The tile helpers treat the map's
 * surroundings as void, which lets the edge pass ask about neighbours without bounds tests of its
 * own.
 */
#include "level/LevelRules.h"

#include <array>

namespace {

// Void beyond the map's edge as well as inside it.
Tile TileAt(const LevelLayout& layout, int row, int col) {
    // The range test must come before the casts below: a row of -1 turned into size_t would be a
    // huge index.
    if (row < 0 || row >= layout.rows() || col < 0 || col >= layout.cols()) return Tile::Void;
    return layout.tiles[size_t(row)][size_t(col)];
}

// Looks at the four sides only, not the diagonals. A tile in row 0 has row -1 above it, which
// reads as void, so floor on the map's border is reported too.
bool BesideVoid(const LevelLayout& layout, int row, int col) {
    constexpr std::array<std::array<int, 2>, 4> kSides{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
    for (const auto& [down, right] : kSides) {
        if (TileAt(layout, row + down, col + right) == Tile::Void) return true;
    }
    return false;
}

}  // namespace

LevelProblems LevelRules::Check(const LevelLayout& layout) const {
    LevelProblems found;
    CheckComputers(layout, found);
    CheckEnemies(layout, found);
    CheckEdges(layout, found);
    return found;
}

// The glowing computer is drawn from the candidates: with one, there is nothing to look for.
void LevelRules::CheckComputers(const LevelLayout& layout, LevelProblems& found) const {
    if (layout.kind == LevelKind::Computer && layout.computers.size() < 2) {
        found.push_back({layout.file, layout.mapStart, "computer levels need two or more computers ('C') on the map"});
    }
}

void LevelRules::CheckEnemies(const LevelLayout& layout, LevelProblems& found) const {
    if (layout.enemies.empty()) {
        found.push_back({layout.file, layout.mapStart, "the level has no enemy: it needs at least one"});
        // With no enemies, missing patrol points and the icon count do not matter, so one problem
        // is enough.
        return;
    }
    if (layout.patrol.empty()) {
        found.push_back({layout.file, layout.mapStart, "the enemies have no patrol point ('a' to 'z') to walk"});
    }
    const int count = int(layout.enemies.size());
    if (count > enemyIcons_) {
        // Points at the first enemy left without an icon: with 3 icons and 5 enemies that is index
        // 3, the fourth.
        found.push_back({layout.file, layout.enemies[size_t(enemyIcons_)].spot.place,
                         std::to_string(count) + " enemies, but the HUD has icons for " + std::to_string(enemyIcons_)});
    }
}

// A walkable tile beside the void lets a walker off the level, to fall.
void LevelRules::CheckEdges(const LevelLayout& layout, LevelProblems& found) const {
    for (int row = 0; row < layout.rows(); ++row) {
        for (int col = 0; col < layout.cols(); ++col) {
            const Tile tile = TileAt(layout, row, col);
            if ((tile == Tile::Floor || tile == Tile::Doorway) && BesideVoid(layout, row, col)) {
                // The column index counts from 0 and the reported column from 1.
                found.push_back({layout.file, {layout.rowLines[size_t(row)], col + 1},
                                 "the floor here is open to the void: nothing stops a walker falling off"});
            }
        }
    }
}
