#pragma once
#include <string>
#include <vector>

#include "MapPicture.h"
#include "level/LevelLayout.h"

// How far and how wide an enemy sees, from its scanner in the scene.
struct EnemySight {
    float radius = 0;  // metres
    float angle = 0;   // degrees, the whole cone
};

// A level drawn from above: tiles, doorways and cover; the start and its facing; each enemy with
// its view cone (cut short by walls) and facing; the patrol route in letter order; hostages, the
// safe spot, the objective's props, coin stacks, weapon spots and the exit door; a title and a
// legend beside the map. North is up.
class LevelMap {
public:
    static constexpr int kTilePixels = 24;
    static constexpr int kMargin = 16;
    static constexpr int kTitleHeight = 34;
    static constexpr int kLegendWidth = 230;
    // A wall tile is this colour all over; a floor tile is the floor colour where nothing is drawn on it.
    static constexpr MapPicture::Colour kWallColour{70, 72, 82};
    static constexpr MapPicture::Colour kFloorColour{214, 212, 204};

    // `sights` holds one entry per enemy of the layout, in the layout's order.
    LevelMap(const LevelLayout& layout, std::vector<EnemySight> sights, std::string title);

    MapPicture Draw() const;

    // The picture's size for a map of `rows` by `cols` tiles, and where a tile's centre falls.
    static int Width(int cols);
    static int Height(int rows);
    static int TileCentreX(int col) { return kMargin + col * kTilePixels + kTilePixels / 2; }
    static int TileCentreY(int row) { return kMargin + kTitleHeight + row * kTilePixels + kTilePixels / 2; }

private:
    bool BlocksSight(float u, float v) const;
    void DrawTiles(MapPicture& picture) const;
    void DrawCone(MapPicture& picture, const LevelEnemy& enemy, const EnemySight& sight) const;
    void DrawPatrol(MapPicture& picture) const;
    void DrawThings(MapPicture& picture) const;
    void DrawLegend(MapPicture& picture) const;
    Facing WallSide(const TileSpot& spot) const;

    const LevelLayout& layout_;
    std::vector<EnemySight> sights_;
    std::string title_;
};
