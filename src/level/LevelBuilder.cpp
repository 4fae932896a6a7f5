/*
 * Turns a tile map into a JSON scene description in which each object is a filled-in copy of a
 * named part or a bare marker. Build runs the Add steps in order; each appends to children_, which
 * becomes the root's children at the end. The constructor works out the whole-value placeholders
 * first, because copies are filled as soon as they are made. Those values refer to objects by
 * path, so the names given in the Add methods must match the ones composed in the constructor. Map
 * rows count downwards while z grows towards row 0, hence the row flip in each position.
 */
#include "level/LevelBuilder.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace {

using nlohmann::json;

constexpr float kWallHeight = 4.0f;
constexpr float kCoverHeight = 1.1f;
constexpr float kLintelBottom = 2.6f;  // above every head that walks through a doorway
constexpr float kFloorThickness = 1.0f;

// Degrees about the vertical axis. North looks along +z, towards row 0, and East along +x, towards
// higher columns.
float Yaw(Facing facing) {
    switch (facing) {
        case Facing::North: return 0;
        case Facing::East: return 90;
        case Facing::South: return 180;
        case Facing::West: return -90;
    }
    return 0;
}

// "A", "B", ... "Z", then "27", "28", ...
std::string Letter(std::size_t index) {
    return index < 26 ? std::string(1, char('A' + index)) : std::to_string(index + 1);
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // placeholder cannot loop for ever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// With the prefix "Root/Spot " and a count of 2 this gives ["Root/Spot A", "Root/Spot B"]; a count
// of 0 gives an empty array, not null.
json Paths(const std::string& prefix, std::size_t count) {
    json paths = json::array();
    for (std::size_t k = 0; k < count; ++k) paths.push_back(prefix + Letter(k));
    return paths;
}

}  // namespace

// The layout and parts are held by reference for the length of the call only. A missing part
// throws from whichever step first asks for it, so no half-built root is returned.
json LevelBuilder::Build(const LevelLayout& layout, const json& parts, json root, const std::string& rootPath) {
    LevelBuilder builder(layout, parts, rootPath);
    builder.AddStructure();
    builder.AddRig();
    builder.AddObjective();
    builder.AddEnemies();
    builder.AddExtras();
    // Replaces any children the given root already had.
    root["children"] = std::move(builder.children_);
    return root;
}

LevelBuilder::LevelBuilder(const LevelLayout& layout, const json& parts, std::string rootPath)
    : layout_(layout), parts_(parts), rootPath_(std::move(rootPath)) {
    // The lists are built from counts alone, before any of the objects exist. They hold only if
    // the Add methods use the same prefixes, the same Letter(k) and the same order.
    values_["{list:item}"] = Paths(Child("Spot "), layout.itemSpots.size());
    values_["{list:computers}"] = Paths(Child("Computers/Computer "), layout.computers.size());
    values_["{list:keySpots}"] = Paths(Child("Key Spot "), layout.keySpots.size());
    values_["{list:lockerSpots}"] = Paths(Child("Locker Spot "), layout.lockerSpots.size());
    values_["{list:weapons}"] = Paths(Child("Pickup Place "), layout.weaponSpots.size());
    json patrol = json::array();
    // Patrol points are numbered from 0, not lettered, to match the "Point 0", "Point 1" markers
    // that AddEnemies makes.
    for (std::size_t k = 0; k < layout.patrol.size(); ++k) patrol.push_back(Child("Patrol/Point " + std::to_string(k)));
    values_["{list:patrol}"] = std::move(patrol);
    for (LevelKind kind : {LevelKind::Find, LevelKind::Computer, LevelKind::Key, LevelKind::Cameras,
                           LevelKind::Hostages, LevelKind::Agent, LevelKind::Boss}) {
        // Each kind gets an entry, true for the layout's own and false for the others. A part may
        // therefore ask about any kind without hitting the unknown value error in FillText.
        values_[std::string("{is:") + LevelKindName(kind) + "}"] = layout.kind == kind;
    }
    for (const auto& [mode, word] : {std::pair{TransferMode::TransferData, "TransferData"},
                                     std::pair{TransferMode::ExtractData, "ExtractData"},
                                     std::pair{TransferMode::UploadData, "UploadData"},
                                     std::pair{TransferMode::Download, "Download"}}) {
        // These work like the kind flags: modes that do not apply are stored as false, not left
        // out.
        values_[std::string("{transfer:") + word + "}"] = layout.transfer == mode;
    }
}

// ---------------------------------------------------------------- parts and placement

const json& LevelBuilder::Part(const char* name) const {
    auto found = parts_.is_object() ? parts_.find(name) : parts_.end();
    if (found == parts_.end() || !found->is_object()) {
        throw std::runtime_error(std::string("the scene has no part \"") + name + "\" (an object in its \"parts\")");
    }
    return *found;
}

// The containers are walked as what they hold (a map, a vector), in the order json's own
// iteration has, so the first unknown value named is the same.
void LevelBuilder::Fill(json& value, const std::string& self) const {
    switch (value.type()) {
        case json::value_t::string: FillText(value, self); break;
        case json::value_t::object:
            for (auto& entry : value.get_ref<json::object_t&>()) {
                // Numbers, booleans and nulls can hold no placeholder, so they are skipped without
                // a call.
                if (entry.second.is_string() || entry.second.is_structured()) Fill(entry.second, self);
            }
            break;
        case json::value_t::array:
            for (json& item : value.get_ref<json::array_t&>()) {
                if (item.is_string() || item.is_structured()) Fill(item, self);
            }
            break;
        default: break;
    }
}

void LevelBuilder::FillText(json& value, const std::string& self) const {
    // Every placeholder and every value name starts with a brace: a text without one stays as it
    // is.
    std::string& text = value.get_ref<std::string&>();
    if (text.find('{') == std::string::npos) return;
    // Every value name is a whole text in braces.
    if (auto found = text.back() == '}' && text.front() == '{' ? values_.find(text) : values_.end();
        found != values_.end()) {
        // The assignment may destroy the string that text refers to, so nothing may read text
        // after it. The stored value goes in as it is, since its paths are already complete.
        value = found->second;
        return;
    }
    // The test is on the start of the text, so a known value name followed by more text is refused
    // too: such a value cannot be joined into a string.
    if (text.starts_with("{list:") || text.starts_with("{is:") || text.starts_with("{transfer:")) {
        throw std::runtime_error("a part names an unknown value " + text);
    }
    // These two may stand anywhere in a longer text: with the self path "Root/Door",
    // "{self}/Handle" becomes "Root/Door/Handle".
    ReplaceAll(text, "{level}", rootPath_);
    ReplaceAll(text, "{self}", self);
}

json LevelBuilder::Placed(const char* part, const std::string& name, const std::string& parentPath,
                          const TileSpot& spot, Facing facing) const {
    json made = Part(part);
    made["name"] = name;
    static const json origin = json::array({0, 0, 0});
    const auto position = made.find("position");  // read before it is set below
    const json& offset = position != made.end() ? *position : origin;
    const float yaw = Yaw(facing);
    const float radians = yaw * std::numbers::pi_v<float> / 180.0f;
    // A part with no position, or one that is not three long, is placed at the tile centre; a
    // single entry that is not a number counts as 0.
    const float x = offset.size() == 3 && offset[0].is_number() ? offset[0].get<float>() : 0.0f;
    const float y = offset.size() == 3 && offset[1].is_number() ? offset[1].get<float>() : 0.0f;
    const float z = offset.size() == 3 && offset[2].is_number() ? offset[2].get<float>() : 0.0f;
    const int rows = layout_.rows();
    // The spot is a tile index and the result its centre. In a map of 10 rows, row 0 has its
    // centre at 9.5 tiles along z and row 9 at 0.5.
    const float centreX = kTileSize * float(spot.col) + kTileSize / 2;
    const float centreZ = kTileSize * float(rows - 1 - spot.row) + kTileSize / 2;
    // Turns the part's offset by the yaw before adding it. With East, 90 degrees, an offset of z =
    // 1 has sin 1 and cos 0 and moves the object by 1 along +x; with South it moves by 1 along -z.
    // The height is never turned.
    made["position"] = {centreX + x * std::cos(radians) + z * std::sin(radians), y,
                        centreZ - x * std::sin(radians) + z * std::cos(radians)};
    // Overwrites any rotation the part had, so only the facing decides how the placed object is
    // turned.
    made["rotation"] = {0, yaw, 0};
    // Filled last, once the name is settled, because "{self}" is made from it.
    Fill(made, parentPath + "/" + name);
    return made;
}

json LevelBuilder::Marker(const std::string& name, const TileSpot& spot, float height) const {
    const float x = kTileSize * float(spot.col) + kTileSize / 2;
    const float z = kTileSize * float(layout_.rows() - 1 - spot.row) + kTileSize / 2;
    return {{"name", name}, {"position", {x, height, z}}};
}

Facing LevelBuilder::AwayFromWall(const TileSpot& spot) const {
    // Tiles beyond the edge of the map count as no wall, so the bounds are tested before the tile
    // is read.
    const auto wall = [&](int row, int col) {
        return row >= 0 && col >= 0 && row < layout_.rows() && col < layout_.cols() &&
               layout_.tiles[std::size_t(row)][std::size_t(col)] == Tile::Wall;
    };
    // The first wall found in the order north, east, south decides. A spot in a corner with walls
    // to the north and east faces South.
    if (wall(spot.row - 1, spot.col)) return Facing::South;
    if (wall(spot.row, spot.col + 1)) return Facing::West;
    if (wall(spot.row + 1, spot.col)) return Facing::North;
    return Facing::East;  // the parser made sure there is a wall: this one is to the west
}

// ---------------------------------------------------------------- structure

void LevelBuilder::AddStructure() {
    // The floor's top lies at height 0, where the walls and cover start. The lintel fills a
    // doorway from 2.6 up to the wall top at 4, a box 1.4 high.
    AddBoxes(Tile::Void, "Floor", "Floor", -kFloorThickness, kFloorThickness);
    AddBoxes(Tile::Wall, "Wall", "Wall", 0, kWallHeight);
    AddBoxes(Tile::Cover, "Cover", "Cover", 0, kCoverHeight);
    AddBoxes(Tile::Doorway, "Lintel", "Lintel", kLintelBottom, kWallHeight - kLintelBottom);
}

// Boxes over the tiles of one kind (for the floor: every tile but void), merged greedily into
// rectangles: runs along a row, grown down while the rows below repeat the run.
void LevelBuilder::AddBoxes(Tile tile, const char* part, const char* prefix, float bottom, float height) {
    const int rows = layout_.rows();
    const int cols = layout_.cols();
    const auto wanted = [&](int row, int col) {
        const Tile at = layout_.tiles[std::size_t(row)][std::size_t(col)];
        return tile == Tile::Void ? at != Tile::Void : at == tile;
    };
    // One flag per tile, row after row, set once a box covers it. With char elements used() can
    // hand out a plain pointer to a row, which vector<bool> does not allow.
    std::vector<char> cells(std::size_t(rows) * std::size_t(cols), 0);
    const auto used = [&](int row) { return cells.data() + std::size_t(row) * std::size_t(cols); };
    int count = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Scanning from the top left makes this tile the top left corner of its box, so
            // growing right and down is enough.
            if (used(row)[col] || !wanted(row, col)) continue;
            int last = col;
            while (last + 1 < cols && !used(row)[last + 1] && wanted(row, last + 1)) ++last;
            int bottomRow = row;
            const auto runRepeats = [&](int below) {
                // The row below must be wanted and free over the whole width; one gap ends the
                // growth. Tiles further along that row are left for a later box.
                for (int c = col; c <= last; ++c) {
                    if (used(below)[c] || !wanted(below, c)) return false;
                }
                return true;
            };
            while (bottomRow + 1 < rows && runRepeats(bottomRow + 1)) ++bottomRow;
            for (int r = row; r <= bottomRow; ++r) {
                for (int c = col; c <= last; ++c) used(r)[c] = 1;
            }
            json box = Part(part);
            const std::string name = std::string(prefix) + " " + std::to_string(count++);
            box["name"] = name;
            // Three columns by two rows of wanted tiles give one box 3 tiles wide and 2 deep.
            const float width = kTileSize * float(last - col + 1);
            const float depth = kTileSize * float(bottomRow - row + 1);
            // The box is placed by its centre, and its bottom row has the smallest z. With 5 rows
            // and a box over rows 1 and 2, z starts at 2 tiles and the centre is at 3.
            box["position"] = {kTileSize * float(col) + width / 2, bottom + height / 2,
                               kTileSize * float(rows - 1 - bottomRow) + depth / 2};
            for (json& component : box["components"]) {
                // Only box colliders take the merged size; other components keep the part's
                // fields. A part without components gives nothing to loop over.
                if (component.value("type", "") != "BoxCollider") continue;
                component["fields"]["size"] = {width, height, depth};
            }
            Fill(box, Child(name));
            children_.push_back(std::move(box));
        }
    }
}

// ---------------------------------------------------------------- the rig and the door

void LevelBuilder::AddRig() {
    // The start and exit must be set in the layout, as both are dereferenced unchecked.
    children_.push_back(Placed("Player", "Player", rootPath_, *layout_.start, layout_.startFacing));
    children_.push_back(Placed("Door", "Door", rootPath_, *layout_.exit, AwayFromWall(*layout_.exit)));
}

// ---------------------------------------------------------------- objectives

void LevelBuilder::AddObjective() {
    switch (layout_.kind) {
        case LevelKind::Find: AddFind(); break;
        case LevelKind::Computer: AddComputers(); break;
        case LevelKind::Key: AddKey(); break;
        case LevelKind::Cameras: AddCameras(); break;
        case LevelKind::Hostages: AddHostages(); break;
        case LevelKind::Agent:
        case LevelKind::Boss: break;  // the special agent or the boss is one of the enemies
    }
}

void LevelBuilder::AddFind() {
    // The item starts on the first spot, so the layout needs at least one. Each spot, the first
    // included, also gets a marker for "{list:item}" to name.
    children_.push_back(Placed("Item", "Item", rootPath_, layout_.itemSpots.front(), Facing::North));
    for (std::size_t k = 0; k < layout_.itemSpots.size(); ++k) {
        children_.push_back(Marker("Spot " + Letter(k), layout_.itemSpots[k]));
    }
}

void LevelBuilder::AddComputers() {
    json group = Part("Computers");
    group["name"] = "Computers";
    // The group is filled before the computers go in, because Placed has already filled each of
    // them with its own path.
    Fill(group, Child("Computers"));
    json computers = json::array();
    for (std::size_t k = 0; k < layout_.computers.size(); ++k) {
        const TileSpot& spot = layout_.computers[k];
        computers.push_back(Placed("Computer", "Computer " + Letter(k), Child("Computers"), spot, AwayFromWall(spot)));
    }
    // Any children the part itself brought are replaced.
    group["children"] = std::move(computers);
    children_.push_back(std::move(group));
}

void LevelBuilder::AddKey() {
    // As with the item, the key and the locker each start on their first spot, so neither list may
    // be empty.
    children_.push_back(Placed("Key", "Key", rootPath_, layout_.keySpots.front(), Facing::North));
    for (std::size_t k = 0; k < layout_.keySpots.size(); ++k) {
        children_.push_back(Marker("Key Spot " + Letter(k), layout_.keySpots[k]));
    }
    children_.push_back(Placed("Locker", "Locker", rootPath_, layout_.lockerSpots.front(), Facing::North));
    for (std::size_t k = 0; k < layout_.lockerSpots.size(); ++k) {
        children_.push_back(Marker("Locker Spot " + Letter(k), layout_.lockerSpots[k]));
    }
}

void LevelBuilder::AddCameras() {
    for (std::size_t k = 0; k < layout_.cameras.size(); ++k) {
        const TileSpot& spot = layout_.cameras[k];
        children_.push_back(Placed("Camera", "Camera " + std::to_string(k), rootPath_, spot, AwayFromWall(spot)));
    }
}

void LevelBuilder::AddHostages() {
    // One count runs through both loops, so the names stay unique: two free hostages and a caged
    // one become Hostage 0, 1 and 2, the last with "Hostage 2 Cage" on the same tile.
    int count = 0;
    for (const TileSpot& spot : layout_.freeHostages) {
        children_.push_back(Placed("Hostage", "Hostage " + std::to_string(count++), rootPath_, spot, Facing::South));
    }
    for (const TileSpot& spot : layout_.cagedHostages) {
        const std::string name = "Hostage " + std::to_string(count++);
        children_.push_back(Placed("Caged Hostage", name, rootPath_, spot, Facing::South));
        children_.push_back(Placed("Cage", name + " Cage", rootPath_, spot, Facing::South));
    }
    children_.push_back(Marker("Safe Spot", *layout_.safeSpot));
}

// ---------------------------------------------------------------- enemies and the rest

void LevelBuilder::AddEnemies() {
    for (std::size_t k = 0; k < layout_.enemies.size(); ++k) {
        const LevelEnemy& enemy = layout_.enemies[k];
        // Any role other than Boss or Agent gets the Soldier part.
        const char* part = enemy.role == EnemyRole::Boss ? "Boss" : enemy.role == EnemyRole::Agent ? "Agent" : "Soldier";
        children_.push_back(Placed(part, "Enemy " + std::to_string(k), rootPath_, enemy.spot, enemy.facing));
    }
    // The patrol group is made even when the layout has no patrol points, so the "Patrol" part is
    // always needed.
    json patrol = Part("Patrol");
    patrol["name"] = "Patrol";
    Fill(patrol, Child("Patrol"));
    json points = json::array();
    for (std::size_t k = 0; k < layout_.patrol.size(); ++k) {
        points.push_back(Marker("Point " + std::to_string(k), layout_.patrol[k].spot));
    }
    patrol["children"] = std::move(points);
    children_.push_back(std::move(patrol));
}

void LevelBuilder::AddExtras() {
    for (std::size_t k = 0; k < layout_.coinStacks.size(); ++k) {
        children_.push_back(Placed("Coins", "Coins " + std::to_string(k), rootPath_, layout_.coinStacks[k], Facing::North));
    }
    for (std::size_t k = 0; k < layout_.weaponSpots.size(); ++k) {
        // Named from the same Letter(k) as "{list:weapons}"; only markers are made here.
        children_.push_back(Marker("Pickup Place " + Letter(k), layout_.weaponSpots[k]));
    }
}
