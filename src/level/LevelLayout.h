#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A level as its file describes it: header values and the map's tiles, before anything is built.
// The parser fills it, the level builder makes scene objects from it, the checker and the map
// drawer read it. Tile coordinates are 0-based map row and column; `line` and `column` are where
// the thing was written in the file (1-based), for messages.
//
// A layout from LevelFileParser always has a start and an exit, its exit, computers and cameras
// each have a wall beside them, it holds the props its kind needs and no other kind's, and an
// agent (or boss) enemy exactly when its kind is agent (or boss); see docs/level-format.md.

enum class LevelKind { Find, Computer, Key, Cameras, Hostages, Agent, Boss };
// Each kind by the word a level file's header gives it.
inline constexpr std::array<std::pair<std::string_view, LevelKind>, 7> kLevelKinds{
    {{"find", LevelKind::Find},
     {"computer", LevelKind::Computer},
     {"key", LevelKind::Key},
     {"cameras", LevelKind::Cameras},
     {"hostages", LevelKind::Hostages},
     {"agent", LevelKind::Agent},
     {"boss", LevelKind::Boss}}};
constexpr const char* LevelKindName(LevelKind kind) {
    for (const auto& [name, value] : kLevelKinds) {
        if (value == kind) return name.data();
    }
    return "?";
}
enum class Facing { North, East, South, West };
enum class EnemyRole { Soldier, Agent, Boss };
enum class TransferMode { TransferData, ExtractData, UploadData, Download };

enum class Tile { Void, Wall, Floor, Cover, Doorway };

struct FilePlace {
    int line = 0;
    int column = 0;
};

struct TileSpot {
    int row = 0;
    int col = 0;
    FilePlace place;
};

struct LevelEnemy {
    int number = 0;  // the map digit
    EnemyRole role = EnemyRole::Soldier;
    Facing facing = Facing::South;
    TileSpot spot;
    FilePlace headerPlace;  // its "enemy N" line
};

struct LevelPatrolPoint {
    char letter = 'a';
    TileSpot spot;
};

struct LevelLayout {
    std::string file;  // as given to the parser, for messages

    LevelKind kind = LevelKind::Find;
    std::string instruction;
    std::string picture;
    FilePlace picturePlace;  // where the picture's name was written
    std::optional<TransferMode> transfer;  // computer levels only
    Facing startFacing = Facing::North;
    FilePlace mapStart;  // the "map:" line

    // The map, one row per map line; every row is padded with Void to the widest.
    std::vector<std::vector<Tile>> tiles;
    // File line of each map row, for messages.
    std::vector<int> rowLines;

    std::optional<TileSpot> start;   // '@'
    std::optional<TileSpot> exit;    // 'X'
    std::vector<LevelEnemy> enemies;             // in digit order
    std::vector<LevelPatrolPoint> patrol;        // in letter order
    std::vector<TileSpot> itemSpots;             // 'I', reading order
    std::vector<TileSpot> computers;             // 'C'
    std::vector<TileSpot> keySpots;              // 'K'
    std::vector<TileSpot> lockerSpots;           // 'L'
    std::vector<TileSpot> cameras;               // 'V'
    std::vector<TileSpot> freeHostages;          // 'H'
    std::vector<TileSpot> cagedHostages;         // 'G'
    std::optional<TileSpot> safeSpot;            // 'Z'
    std::vector<TileSpot> coinStacks;            // '$'
    std::vector<TileSpot> weaponSpots;           // 'W'

    int rows() const { return static_cast<int>(tiles.size()); }
    int cols() const { return tiles.empty() ? 0 : static_cast<int>(tiles.front().size()); }
};

// Tile centres in the level root's space: the map's south-west corner is the origin, a tile is
// 2 m, north is +z and east is +x.
constexpr float kTileSize = 2.0f;
