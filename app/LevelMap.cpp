/*
 * Renders a parsed level as a top-down picture with a legend to its right. Draw sizes the picture
 * from the layout's columns and rows, then paints in layers: tiles, view cones, patrol route,
 * props and people, and last the legend, so a later layer covers an earlier one. The symbols pass
 * through DrawMark, which keeps the map and its legend alike. PixelX and PixelY turn tile
 * positions into pixels; the cone and route code goes the other way, from pixels back to tile
 * units, to ask BlocksSight about walls.
 */
#include "LevelMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Colour = MapPicture::Colour;

constexpr Colour kVoid{28, 30, 36};
constexpr Colour kFloor = LevelMap::kFloorColour;
constexpr Colour kGrid{196, 194, 186};
constexpr Colour kWall = LevelMap::kWallColour;
constexpr Colour kCover{166, 120, 72};
constexpr Colour kDoorway{150, 200, 204};
constexpr Colour kExit{36, 180, 84};
constexpr Colour kStart{40, 110, 230};
constexpr Colour kEnemy{210, 40, 40};
constexpr Colour kBoss{120, 0, 20};
constexpr Colour kAgent{20, 20, 24};
constexpr Colour kCone{230, 60, 60};
constexpr Colour kPatrol{240, 140, 20};
constexpr Colour kHostage{245, 150, 50};
constexpr Colour kCage{110, 110, 120};
constexpr Colour kSafe{30, 160, 70};
constexpr Colour kItem{250, 200, 30};
constexpr Colour kComputer{40, 120, 240};
constexpr Colour kKey{220, 170, 0};
constexpr Colour kLocker{120, 135, 150};
constexpr Colour kCamera{50, 50, 56};
constexpr Colour kCoins{255, 215, 0};
constexpr Colour kWeapon{30, 30, 34};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kInk{235, 235, 240};
constexpr float kConeAlpha = 0.22f;

// Many offsets and radii in DrawMark are plain pixel numbers that fit a 24-pixel tile, and they do
// not scale when kTilePixels changes.
constexpr int T = LevelMap::kTilePixels;

struct Step {
    float x, y;
};

// Unit step in picture space, where y grows downwards, so north is -1. Rows count downwards too,
// which lets WallSide use the same step on tile indices.
Step Toward(Facing facing) {
    switch (facing) {
        case Facing::North: return {0, -1};
        case Facing::East: return {1, 0};
        case Facing::South: return {0, 1};
        case Facing::West: return {-1, 0};
    }
    return {0, -1};
}

// What each mark looks like, in the map and in the legend alike.
enum class Mark { Wall, Cover, Doorway, Exit, Start, Soldier, Boss, Agent, Cone, Patrol, Hostage, Caged, Safe,
                  Item, Computer, Key, Locker, Camera, Coins, Weapon };

void Label(MapPicture& picture, float cx, float cy, const std::string& text, Colour colour) {
    picture.Text(int(std::lround(cx)) - MapPicture::TextWidth(text) / 2 + 1,
                 int(std::lround(cy)) - MapPicture::TextHeight() / 2, text, colour);
}

// `side` is where the wall a mounted thing stands against lies, or where a body faces.
void DrawMark(MapPicture& picture, Mark mark, float cx, float cy, Facing side, const std::string& label) {
    const Step d = Toward(side);
    // Half a tile, 12 pixels. Tile centres on the map are whole numbers, so cx - h lands exactly
    // on the tile's left edge: column 0 has its centre at 28 and its edge at 16.
    const float h = T / 2.0f;
    switch (mark) {
        case Mark::Wall: picture.FillRect(int(cx - h), int(cy - h), T, T, kWall); break;
        case Mark::Cover:
            picture.FillRect(int(cx - h), int(cy - h), T, T, kFloor);
            picture.FillRect(int(cx - h) + 3, int(cy - h) + 3, T - 6, T - 6, kCover);
            break;
        case Mark::Doorway:
            picture.FillRect(int(cx - h), int(cy - h), T, T, kDoorway);
            break;
        case Mark::Exit:
            // A green tile, darker along the wall the door stands against.
            picture.FillRect(int(cx - h), int(cy - h), T, T, kExit);
            // The dark strip is 24 / 2 - 4 = 8 pixels deep. For a wall to the east it starts 16
            // pixels in and fills columns 16 to 23; for a wall to the west it starts at 0. The
            // label moves 4 pixels the other way, onto the lighter part.
            picture.FillRect(int(cx - h + (d.x > 0 ? h + 4 : 0)), int(cy - h + (d.y > 0 ? h + 4 : 0)),
                             d.x != 0 ? T / 2 - 4 : T, d.y != 0 ? T / 2 - 4 : T, Colour{10, 90, 40});
            Label(picture, cx - d.x * 4, cy - d.y * 4, "EXIT", kWhite);
            break;
        case Mark::Start:
            picture.FillCircle(cx, cy, 9, kStart);
            picture.Line(cx, cy, cx + d.x * 15, cy + d.y * 15, 4, kStart);
            picture.FillCircle(cx + d.x * 15, cy + d.y * 15, 3.5f, kStart);
            picture.FillCircle(cx, cy, 3, kWhite);
            break;
        case Mark::Soldier:
        case Mark::Boss:
        case Mark::Agent: {
            const Colour body = mark == Mark::Boss ? kBoss : mark == Mark::Agent ? kAgent : kEnemy;
            const float radius = mark == Mark::Boss ? 10.5f : 8.5f;
            picture.Line(cx, cy, cx + d.x * 14, cy + d.y * 14, 3, body);
            picture.FillCircle(cx, cy, radius, body);
            // The ring gives the dark boss and agent bodies the enemy red; a soldier's disc
            // already has that colour.
            if (mark != Mark::Soldier) picture.Ring(cx, cy, radius, 2, kEnemy);
            Label(picture, cx, cy, label, kWhite);
            break;
        }
        case Mark::Cone:
            for (int y = -int(h); y < int(h); ++y) {
                for (int x = -int(h); x < int(h); ++x) {
                    // A triangle with its tip 6 pixels below the centre, widening upwards by one
                    // pixel a side per row: at y = -3 it covers x from -3 to 3.
                    if (y <= 0 && std::abs(x) <= -y) picture.Blend(int(cx) + x, int(cy + h / 2) + y, kCone, 0.45f);
                }
            }
            break;
        case Mark::Patrol:
            for (int y = -5; y <= 5; ++y) {
                for (int x = -5; x <= 5; ++x) {
                    if (std::abs(x) + std::abs(y) <= 5) picture.Put(int(cx) + x, int(cy) + y, kPatrol);
                }
            }
            Label(picture, cx + 9, cy - 7, label, Colour{150, 80, 0});
            break;
        case Mark::Hostage:
            picture.FillCircle(cx, cy, 7.5f, kHostage);
            Label(picture, cx, cy, label, kWhite);
            break;
        case Mark::Caged:
            picture.FrameRect(int(cx - h) + 1, int(cy - h) + 1, T - 2, T - 2, kCage);
            for (int bar = -6; bar <= 6; bar += 4) picture.FillRect(int(cx) + bar, int(cy - h) + 1, 1, T - 2, kCage);
            picture.FillCircle(cx, cy, 6.5f, kHostage);
            break;
        case Mark::Safe:
            picture.Ring(cx, cy, 10, 3, kSafe);
            picture.FillRect(int(cx) - 1, int(cy) - 5, 3, 11, kSafe);
            picture.FillRect(int(cx) - 5, int(cy) - 1, 11, 3, kSafe);
            break;
        case Mark::Item:
            for (int y = -8; y <= 8; ++y) {
                for (int x = -8; x <= 8; ++x) {
                    if (std::abs(x) + std::abs(y) <= 8) picture.Put(int(cx) + x, int(cy) + y, kItem);
                }
            }
            Label(picture, cx, cy, "I", Colour{120, 80, 0});
            break;
        case Mark::Computer:
            // Moved 4 pixels towards the wall, the 16-pixel case ends flush with the tile's edge:
            // with a wall to the east it runs from cx - 4 to cx + 12.
            picture.FillRect(int(cx - 8 + d.x * 4), int(cy - 8 + d.y * 4), 16, 16, kComputer);
            picture.FillRect(int(cx - 5 + d.x * 4), int(cy - 5 + d.y * 4), 10, 8, kWhite);
            break;
        case Mark::Key:
            picture.Ring(cx - 4, cy, 5, 2.5f, kKey);
            picture.Line(cx, cy, cx + 9, cy, 3, kKey);
            picture.FillRect(int(cx) + 6, int(cy), 2, 5, kKey);
            break;
        case Mark::Locker:
            picture.FillRect(int(cx) - 9, int(cy) - 10, 18, 20, kLocker);
            picture.FillRect(int(cx) - 1, int(cy) - 9, 1, 18, kWall);
            picture.FillRect(int(cx) + 3, int(cy) - 2, 2, 4, kInk);
            break;
        case Mark::Camera:
            picture.FillRect(int(cx - 6 + d.x * 6), int(cy - 6 + d.y * 6), 12, 12, kCamera);
            picture.Line(cx + d.x * 6, cy + d.y * 6, cx - d.x * 5, cy - d.y * 5, 5, kCamera);
            picture.FillCircle(cx - d.x * 5, cy - d.y * 5, 3, kEnemy);
            break;
        case Mark::Coins:
            picture.FillCircle(cx, cy + 3, 7, Colour{190, 130, 20});
            picture.FillCircle(cx, cy - 1, 7, kCoins);
            picture.FillRect(int(cx) - 1, int(cy) - 5, 2, 8, Colour{190, 130, 20});
            break;
        case Mark::Weapon:
            picture.FillRect(int(cx) - 9, int(cy) - 3, 18, 5, kWeapon);
            picture.FillRect(int(cx) - 9, int(cy) + 1, 5, 7, kWeapon);
            picture.FillRect(int(cx) + 1, int(cy) + 1, 3, 4, kWeapon);
            break;
    }
}

// The top-left tile, row 0 and column 0, has its centre at x = 16 + 12 = 28 and y = 16 + 34 + 12 =
// 62.
float PixelX(int col) { return float(LevelMap::TileCentreX(col)); }
float PixelY(int row) { return float(LevelMap::TileCentreY(row)); }

}  // namespace

// Keeps a reference to the layout, not a copy, so the layout must outlive the map. The size test
// reads the member because the parameter has already been moved from, and Draw relies on that test
// when it indexes sights_ by enemy.
LevelMap::LevelMap(const LevelLayout& layout, std::vector<EnemySight> sights, std::string title)
    : layout_(layout), sights_(std::move(sights)), title_(std::move(title)) {
    if (sights_.size() != layout_.enemies.size()) {
        throw std::invalid_argument("a level map needs one sight for each of the level's enemies");
    }
}

int LevelMap::Width(int cols) { return kMargin + cols * kTilePixels + kMargin + kLegendWidth; }

int LevelMap::Height(int rows) {
    // The legend needs 20 * 26 = 520 pixels, so levels of up to 21 rows (504 pixels) share one
    // height, 586, and 22 rows (528) is the first to make the picture taller. Both constants must
    // follow DrawLegend: its number of entries and its step down after each.
    constexpr int kLegendEntries = 20;
    constexpr int kLegendRow = 26;
    return kMargin + kTitleHeight + std::max(rows * kTilePixels, kLegendEntries * kLegendRow) + kMargin;
}

MapPicture LevelMap::Draw() const {
    MapPicture picture(Width(layout_.cols()), Height(layout_.rows()), kVoid);
    picture.Text(kMargin, kMargin, title_, kInk, 2);
    DrawTiles(picture);
    for (size_t i = 0; i < layout_.enemies.size(); ++i) DrawCone(picture, layout_.enemies[i], sights_[i]);
    DrawPatrol(picture);
    DrawThings(picture);
    DrawLegend(picture);
    return picture;
}

// Walls and void stop a look; low cover does not.
bool LevelMap::BlocksSight(float u, float v) const {
    // Takes a position in tiles, u across and v down. floor, unlike a cast to int, sends -0.2 to
    // -1, so a point just left of the map counts as outside. Outside blocks, which also keeps
    // cones from tinting the margins and the legend.
    const int col = int(std::floor(u)), row = int(std::floor(v));
    if (row < 0 || col < 0 || row >= layout_.rows() || col >= layout_.cols()) return true;
    const Tile tile = layout_.tiles[size_t(row)][size_t(col)];
    return tile == Tile::Wall || tile == Tile::Void;
}

void LevelMap::DrawTiles(MapPicture& picture) const {
    for (int row = 0; row < layout_.rows(); ++row) {
        for (int col = 0; col < layout_.cols(); ++col) {
            const float cx = PixelX(col), cy = PixelY(row);
            switch (layout_.tiles[size_t(row)][size_t(col)]) {
                case Tile::Void: break;
                case Tile::Wall: DrawMark(picture, Mark::Wall, cx, cy, Facing::North, ""); break;
                case Tile::Cover: DrawMark(picture, Mark::Cover, cx, cy, Facing::North, ""); break;
                case Tile::Doorway: DrawMark(picture, Mark::Doorway, cx, cy, Facing::North, ""); break;
                case Tile::Floor:
                    // The floor square starts one pixel in, so the grid colour shows only as a
                    // thin line along the top and left, and neighbouring tiles share a single
                    // line.
                    picture.FillRect(int(cx) - T / 2, int(cy) - T / 2, T, T, kGrid);
                    picture.FillRect(int(cx) - T / 2 + 1, int(cy) - T / 2 + 1, T - 1, T - 1, kFloor);
                    break;
            }
        }
    }
}

// Every pixel the enemy's scanner reaches: within its radius and half its angle either side of
// its facing, with no wall on the straight line to it.
void LevelMap::DrawCone(MapPicture& picture, const LevelEnemy& enemy, const EnemySight& sight) const {
    const float radius = sight.radius / kTileSize * T;
    // Written as negated tests so that a NaN is turned away together with zero and negative
    // values.
    if (!(radius > 0) || !(sight.angle > 0)) return;
    const float cx = PixelX(enemy.spot.col), cy = PixelY(enemy.spot.row);
    const Step facing = Toward(enemy.facing);
    // Comparing cosines saves working out an angle for each pixel: a 90-degree cone admits
    // directions whose cosine to the facing is at least 0.707. At 360 the limit is -1 and every
    // direction passes; without the cap a larger angle would raise the limit again and cut a gap
    // behind the enemy.
    const float halfCos = std::cos(std::min(sight.angle, 360.0f) * 0.5f * 3.14159265f / 180.0f);
    const float left = float(kMargin), top = float(kMargin + kTitleHeight);
    for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
        for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float distance = std::hypot(dx, dy);
            // Skipping the pixels nearest the centre keeps the division below away from zero; the
            // enemy's disc covers them later.
            if (distance > radius || distance < 1) continue;
            if ((dx * facing.x + dy * facing.y) / distance < halfCos) continue;
            bool seen = true;
            // Samples lie at most a quarter tile, 6 pixels, apart: a distance of 60 gives 11 steps
            // of about 5.5. The last one, at t = 1, is the pixel itself, so wall pixels stay
            // untinted.
            const int steps = int(distance / (T / 4.0f)) + 1;
            for (int s = 1; s <= steps && seen; ++s) {
                const float t = float(s) / float(steps);
                seen = !BlocksSight((cx + dx * t - left) / T, (cy + dy * t - top) / T);
            }
            if (seen) picture.Blend(x, y, kCone, kConeAlpha);
        }
    }
}

void LevelMap::DrawPatrol(MapPicture& picture) const {
    const auto& points = layout_.patrol;
    // Each point is joined to the next and the last to the first; a lone point gets its mark but
    // no route.
    for (size_t i = 0; points.size() > 1 && i < points.size(); ++i) {
        const TileSpot& from = points[i].spot;
        const TileSpot& to = points[(i + 1) % points.size()].spot;
        // Dashed, so the route reads apart from walls and cone edges.
        const float x0 = PixelX(from.col), y0 = PixelY(from.row), x1 = PixelX(to.col), y1 = PixelY(to.row);
        const float length = std::hypot(x1 - x0, y1 - y0);
        // Dashes of 6 pixels with gaps of 4, the last cut at the end: a leg of 24 gives 0 to 6, 10
        // to 16 and 20 to 24. Two points on the same tile have length 0, so the loop does not run
        // and nothing is divided by zero.
        for (float at = 0; at < length; at += 10) {
            const float a = at / length, b = std::min(at + 6, length) / length;
            const float mx = x0 + (x1 - x0) * (a + b) / 2, my = y0 + (y1 - y0) * (a + b) / 2;
            const float left = float(kMargin), top = float(kMargin + kTitleHeight);
            if (BlocksSight((mx - left) / T, (my - top) / T)) continue;  // the walk goes round walls
            picture.Line(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, 2, kPatrol);
        }
    }
    for (const LevelPatrolPoint& point : points) {
        DrawMark(picture, Mark::Patrol, PixelX(point.spot.col), PixelY(point.spot.row), Facing::North,
                 std::string(1, point.letter));
    }
}

// The first wall beside a mounted thing, in the order north, east, south, west.
Facing LevelMap::WallSide(const TileSpot& spot) const {
    // The order settles a corner: with walls to the north and east the answer is north. The bounds
    // are tested before the tile is read, so things on the map's edge are handled. With no wall on
    // any side the answer is north as well.
    for (Facing side : {Facing::North, Facing::East, Facing::South, Facing::West}) {
        const Step d = Toward(side);
        const int row = spot.row + int(d.y), col = spot.col + int(d.x);
        if (row >= 0 && col >= 0 && row < layout_.rows() && col < layout_.cols() &&
            layout_.tiles[size_t(row)][size_t(col)] == Tile::Wall) {
            return side;
        }
    }
    return Facing::North;
}

void LevelMap::DrawThings(MapPicture& picture) const {
    // Mounted things look up their wall; the others pass north, which their marks ignore.
    const auto each = [&](const std::vector<TileSpot>& spots, Mark mark, bool mounted = false) {
        for (const TileSpot& spot : spots) {
            DrawMark(picture, mark, PixelX(spot.col), PixelY(spot.row), mounted ? WallSide(spot) : Facing::North, "");
        }
    };
    each(layout_.coinStacks, Mark::Coins);
    each(layout_.weaponSpots, Mark::Weapon);
    each(layout_.itemSpots, Mark::Item);
    each(layout_.keySpots, Mark::Key);
    each(layout_.lockerSpots, Mark::Locker);
    each(layout_.computers, Mark::Computer, true);
    each(layout_.cameras, Mark::Camera, true);
    each(layout_.freeHostages, Mark::Hostage);
    each(layout_.cagedHostages, Mark::Caged);
    if (layout_.safeSpot) each({*layout_.safeSpot}, Mark::Safe);
    if (layout_.exit) each({*layout_.exit}, Mark::Exit, true);
    // Enemies and then the start come last, so they stay visible where they share a tile with a
    // prop.
    for (const LevelEnemy& enemy : layout_.enemies) {
        const Mark mark = enemy.role == EnemyRole::Boss ? Mark::Boss : enemy.role == EnemyRole::Agent ? Mark::Agent : Mark::Soldier;
        DrawMark(picture, mark, PixelX(enemy.spot.col), PixelY(enemy.spot.row), enemy.facing, std::to_string(enemy.number));
    }
    if (layout_.start) {
        DrawMark(picture, Mark::Start, PixelX(layout_.start->col), PixelY(layout_.start->row), layout_.startFacing, "");
    }
}

void LevelMap::DrawLegend(MapPicture& picture) const {
    struct Entry {
        Mark mark;
        const char* words;
        Facing side;
    };
    // One entry for each Mark; a new mark needs a line here and a higher kLegendEntries in Height.
    static const Entry kEntries[] = {
        {Mark::Wall, "wall", Facing::North},          {Mark::Cover, "low cover", Facing::North},
        {Mark::Doorway, "doorway", Facing::North},    {Mark::Exit, "exit door", Facing::North},
        {Mark::Start, "start, facing", Facing::North}, {Mark::Soldier, "enemy", Facing::South},
        {Mark::Boss, "boss", Facing::South},          {Mark::Agent, "special agent", Facing::South},
        {Mark::Cone, "view cone", Facing::North},     {Mark::Patrol, "patrol point", Facing::North},
        {Mark::Hostage, "hostage", Facing::North},    {Mark::Caged, "caged hostage", Facing::North},
        {Mark::Safe, "safe spot", Facing::North},     {Mark::Item, "item spot", Facing::North},
        {Mark::Computer, "computer", Facing::North},  {Mark::Key, "key spot", Facing::North},
        {Mark::Locker, "locker spot", Facing::North}, {Mark::Camera, "camera", Facing::North},
        {Mark::Coins, "coin stack", Facing::North},   {Mark::Weapon, "weapon", Facing::North},
    };
    // Starts where the map's right margin ends. kLegendWidth has to hold the 24-pixel swatch, a
    // gap of 10 and the words, which leaves 196 pixels for the longest text.
    const int left = kMargin + layout_.cols() * T + kMargin;
    int top = kMargin + kTitleHeight;
    for (const Entry& entry : kEntries) {
        const float cx = float(left + T / 2), cy = float(top + T / 2);
        picture.FillRect(left, top, T, T, kFloor);
        DrawMark(picture, entry.mark, cx, cy, entry.side, entry.mark == Mark::Patrol ? "" : "1");
        picture.Text(left + T + 10, top + T / 2 - MapPicture::TextHeight(2) / 2, entry.words, kInk, 2);
        top += 26;
    }
}
