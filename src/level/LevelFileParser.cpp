/*
 * Turns a level file's text into a LevelLayout in one forward pass, then checks the result as a
 * whole. The constructor cuts the text into numbered lines. The header pass takes them up to the
 * map line and the map pass takes the rest, both working from the shared next_ index and filling
 * layout_. The header has to come first, because a digit on the map is matched to an enemy the
 * header declared. The checks that need both halves run last. The first problem found throws
 * LevelFileError, so a caller gets either a complete layout or one message.
 */
#include "level/LevelFileParser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "level/LevelFileError.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneError.h"

namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into the same buffer, which lets callers subtract data() pointers to find
// its byte offset. Text with nothing but blanks gives a default view with null data, so that
// subtraction needs a non-empty result. For "\t key " the first kept byte is 2 and the last is 4,
// giving the three bytes "key".
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Matches the whole word including its case, so "North" is not a facing. An unknown or empty word
// gives nullopt, which the caller turns into an error at the right place.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(std::string_view word, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    for (const auto& [name, value] : names) {
        if (name == word) return value;
    }
    return std::nullopt;
}

// The words of this table and the two below are spelled out again in the error messages of
// ParseHeaderLine and ParseEnemyLine, so a new entry has to be added there too.
constexpr std::array<std::pair<std::string_view, Facing>, 4> kFacings{
    {{"north", Facing::North}, {"east", Facing::East}, {"south", Facing::South}, {"west", Facing::West}}};
constexpr std::array<std::pair<std::string_view, EnemyRole>, 3> kRoles{
    {{"soldier", EnemyRole::Soldier}, {"agent", EnemyRole::Agent}, {"boss", EnemyRole::Boss}}};
constexpr std::array<std::pair<std::string_view, TransferMode>, 4> kTransfers{
    {{"TransferData", TransferMode::TransferData},
     {"ExtractData", TransferMode::ExtractData},
     {"UploadData", TransferMode::UploadData},
     {"Download", TransferMode::Download}}};

// How a character of the file reads in a message: 'q' when printable, else its code.
std::string Shown(std::string_view text, std::size_t byte) {
    // Unsigned, because a byte such as 0xC3 would be negative in a signed char and would print
    // with leading FFs. As it is, it reads "byte 0xC3", which fits the 16-byte buffer.
    const auto c = static_cast<unsigned char>(text[byte]);
    if (c >= 0x20 && c < 0x7f) return std::string("'") + char(c) + "'";
    if (c == '\t') return "a tab";
    char code[16];
    std::snprintf(code, sizeof code, "byte 0x%02X", c);
    return code;
}

std::string Place(const FilePlace& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

}  // namespace

std::string LevelFileParser::ReadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    try {
        return engine::ReadFileText(file, kMaxFileBytes);
    } catch (const engine::SceneError& error) {
        // ReadFileText says "<file>: <reason>".
        const std::string message = error.what();
        // LevelFileError puts the file name in front of the reason itself, so leaving it in would
        // show it twice. A message of another shape is passed on whole.
        const std::string prefix = name + ": ";
        throw LevelFileError(name, 0, 0, message.starts_with(prefix) ? message.substr(prefix.size()) : message);
    }
}

LevelLayout LevelFileParser::ParseFile(const std::filesystem::path& file) {
    // The temporary string from ReadFile lives until ParseText has returned, which is as long as
    // the line views into it are used.
    return ParseText(ReadFile(file), file.string());
}

// The order matters. CheckHeader proves that a kind was given, and the three checks after it
// compare against that kind; before then layout_.kind may still hold its default, Find. Since the
// map is parsed before CheckHeader, a bad tile is reported ahead of a missing header key.
LevelLayout LevelFileParser::ParseText(std::string_view text, const std::string& fileName) {
    LevelFileParser parser(text, fileName);
    parser.ParseHeader();
    parser.ParseMap();
    parser.CheckHeader();
    parser.CheckEnemies();
    parser.CheckWallMounts();
    parser.CheckObjectiveProps();
    // A member of a local is not moved by a plain return, so without std::move the whole layout
    // would be copied.
    return std::move(parser.layout_);
}

// Lines are views into the text, so it must outlive the parser. Text that is empty or ends in a
// newline still adds a last, empty line, so lines_ has at least one entry and its back() is valid.
LevelFileParser::LevelFileParser(std::string_view text, const std::string& fileName) {
    // Set before anything else because Fail reads the file name from here.
    layout_.file = fileName;
    // Left in place, these three bytes would become part of the first key and make it unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark some editors write
    int number = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        // On the last line end is npos, and substr then takes everything that remains.
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.push_back({number++, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void LevelFileParser::Fail(int line, int column, const std::string& reason) const {
    throw LevelFileError(layout_.file, line, column, reason);
}

void LevelFileParser::Fail(const FilePlace& place, const std::string& reason) const {
    Fail(place.line, place.column, reason);
}

// Turns a byte offset into the column an editor shows. In "é#" the '#' is at byte 2 but in column
// 2, since the two bytes of the letter count once. An offset at or past the end gives the column
// just after the last character.
int LevelFileParser::Column(const Line& line, std::size_t byte) const {
    // Characters, not bytes: a UTF-8 continuation byte does not start a column.
    int column = 1;
    for (std::size_t index = 0; index < byte && index < line.text.size(); ++index) {
        if ((static_cast<unsigned char>(line.text[index]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

// ---------------------------------------------------------------- header

void LevelFileParser::ParseHeader() {
    for (; next_ < lines_.size(); ++next_) {
        const Line& line = lines_[next_];
        const std::string_view trimmed = Trim(line.text);
        // A '#' starts a comment only at the front of a header line. After a value it belongs to
        // the value, and below the map line it is a wall.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        if (trimmed == "map:") {
            sawMap_ = true;
            // The trimmed line is exactly "map:", so the first 'm' is where it starts. This place
            // also serves for errors about something absent, which has no place of its own.
            layout_.mapStart = {line.number, Column(line, line.text.find('m'))};
            // Steps past the map line so that ParseMap begins at the first row.
            ++next_;
            return;
        }
        ParseHeaderLine(line);
    }
    const Line& last = lines_.back();
    Fail(last.number, Column(last, last.text.size()), "the file ends before its \"map:\" line");
}

// Splits at the first colon, so a value may contain colons of its own. The key's place is used
// when the key is wrong and the value's place when the value is.
void LevelFileParser::ParseHeaderLine(const Line& line) {
    const std::size_t keyStart = line.text.find_first_not_of(kBlanks);
    const std::size_t colon = line.text.find(':');
    if (colon == std::string_view::npos) {
        Fail(line.number, Column(line, keyStart), "expected \"key: value\" or the line \"map:\"");
    }
    const std::string key(Trim(line.text.substr(0, colon)));
    const std::string_view rest = line.text.substr(colon + 1);
    const std::string_view value = Trim(rest);
    // An empty value has no usable data pointer, so its place is just after the colon. Otherwise
    // the value is a view into the line and the pointer difference is its byte offset.
    const std::size_t valueByte = value.empty() ? colon + 1 : std::size_t(value.data() - line.text.data());
    const FilePlace keyPlace{line.number, Column(line, keyStart)};
    const FilePlace valuePlace{line.number, Column(line, valueByte)};
    // Whole keys are compared, so "enemy 1" and "enemy 2" can stand together while a second "enemy
    // 1" is refused. This is what keeps enemy numbers unique for PlaceMark.
    for (const auto& [seen, where] : keys_) {
        if (seen == key) Fail(keyPlace, key + ": given twice (first on line " + std::to_string(where.line) + ")");
    }
    keys_.emplace_back(key, valuePlace);
    // Throws through Fail and does not return, so the optionals tested before it can be
    // dereferenced on the line after.
    const auto expect = [&](const std::string& what) { Fail(valuePlace, key + ": expected " + what); };
    if (key == "kind") {
        const auto kind = Named(value, kLevelKinds);
        if (!kind) expect("find, computer, key, cameras, hostages, agent or boss");
        layout_.kind = *kind;
    } else if (key == "instruction") {
        if (value.empty()) expect("the objective's instruction");
        layout_.instruction = value;
    } else if (key == "picture") {
        // Unlike an instruction, a picture name may not have blanks inside it.
        if (value.empty() || value.find_first_of(kBlanks) != std::string_view::npos) {
            expect("a picture's resource name, such as Pictures/Objectives/Item");
        }
        layout_.picture = value;
        layout_.picturePlace = valuePlace;
    } else if (key == "transfer") {
        const auto mode = Named(value, kTransfers);
        if (!mode) expect("TransferData, ExtractData, UploadData or Download");
        layout_.transfer = *mode;
    } else if (key == "start") {
        const auto facing = Named(value, kFacings);
        if (!facing) expect("north, east, south or west");
        layout_.startFacing = *facing;
    } else if (key.starts_with("enemy ")) {
        // Drops the six characters of "enemy ". A second space stays in the number, so "enemy  3"
        // passes on " 3" and is refused for its length.
        ParseEnemyLine(line, std::string_view(key).substr(6), value, valuePlace.column);
    } else {
        Fail(keyPlace, "unknown key \"" + key + "\"");
    }
}

void LevelFileParser::ParseEnemyLine(const Line& line, std::string_view number, std::string_view value,
                                     int valueColumn) {
    const std::size_t keyStart = line.text.find_first_not_of(kBlanks);
    if (number.size() != 1 || number[0] < '1' || number[0] > '9') {
        Fail(line.number, Column(line, keyStart), "enemy: expected \"enemy N\" with N a digit from 1 to 9");
    }
    const std::size_t split = value.find_first_of(kBlanks);
    const std::string_view roleWord = value.substr(0, split);
    // substr throws when its start is past the end, so a role standing alone must not reach it
    // with npos.
    const std::string_view rest = split == std::string_view::npos ? std::string_view{} : Trim(value.substr(split));
    const std::string key = "enemy " + std::string(number);
    LevelEnemy enemy;
    enemy.number = number[0] - '0';
    enemy.headerPlace = {line.number, Column(line, keyStart)};
    const auto role = Named(roleWord, kRoles);
    if (!role) Fail(line.number, valueColumn, key + ": expected soldier, agent or boss");
    enemy.role = *role;
    if (!rest.empty()) {
        const int restColumn = Column(line, std::size_t(rest.data() - line.text.data()));
        const auto facing = Named(rest, kFacings);
        if (!facing) Fail(line.number, restColumn, key + ": expected a facing (north, east, south or west)");
        enemy.facing = *facing;
    }
    layout_.enemies.push_back(enemy);
}

// ---------------------------------------------------------------- map

void LevelFileParser::ParseMap() {
    // Blank lines at the end of the file are not rows. Blank lines above or between rows are kept
    // as rows of Void, since dropping them would shift the rows below.
    std::size_t end = lines_.size();
    while (end > next_ && Trim(lines_[end - 1].text).empty()) --end;
    for (std::size_t index = next_; index < end; ++index) {
        layout_.rowLines.push_back(lines_[index].number);
        layout_.tiles.emplace_back();
        ParseRow(lines_[index], int(index - next_));
    }
    std::size_t width = 0;
    for (const auto& row : layout_.tiles) width = std::max(width, row.size());
    // Rows may be written with different lengths. Padding makes the grid rectangular, which cols()
    // relies on because it looks only at the first row.
    for (auto& row : layout_.tiles) row.resize(width, Tile::Void);
    // Also true when there are no rows at all, so a file that ends at its map line is caught here.
    const bool empty = std::all_of(layout_.tiles.begin(), layout_.tiles.end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](Tile tile) { return tile == Tile::Void; });
    });
    if (empty) Fail(layout_.mapStart, "the map is empty");
}

void LevelFileParser::ParseRow(const Line& line, int row) {
    auto& tiles = layout_.tiles.back();
    for (std::size_t byte = 0; byte < line.text.size(); ++byte) {
        const char mark = line.text[byte];
        // The byte index can serve as the tile column because each accepted mark is one ASCII
        // byte. A byte of a longer character fails in PlaceMark before it could shift the tiles
        // after it.
        const TileSpot spot{row, int(byte), {line.number, Column(line, byte)}};
        switch (mark) {
            case ' ': tiles.push_back(Tile::Void); break;
            case '#': tiles.push_back(Tile::Wall); break;
            case '=': tiles.push_back(Tile::Cover); break;
            case '+': tiles.push_back(Tile::Doorway); break;
            case '.': tiles.push_back(Tile::Floor); break;
            default:
                // Whatever a mark stands for, the tile under it is floor; PlaceMark then records
                // the thing itself.
                tiles.push_back(Tile::Floor);
                PlaceMark(mark, spot);
        }
    }
}

namespace {

// Fills a slot that may be used once. The error is placed at the second mark and names the first,
// so both can be found.
void KeepOne(std::optional<TileSpot>& slot, const TileSpot& spot, char mark, const char* what,
             const std::string& file) {
    if (slot) {
        throw LevelFileError(file, spot.place.line, spot.place.column,
                             std::string("a second '") + mark + "': " + what + " is already at " + Place(slot->place));
    }
    slot = spot;
}

}  // namespace

// Digits and small letters must be unique, as must the start, exit and safe spot; the other marks
// may repeat and are kept in reading order. A character that matches nothing ends in an error.
void LevelFileParser::PlaceMark(char mark, TileSpot spot) {
    if (mark >= '1' && mark <= '9') {
        const int number = mark - '0';
        auto enemy = std::find_if(layout_.enemies.begin(), layout_.enemies.end(),
                                  [&](const LevelEnemy& e) { return e.number == number; });
        if (enemy == layout_.enemies.end()) {
            Fail(spot.place, std::string("'") + mark + "' has no \"enemy " + mark + "\" line in the header");
        }
        if (enemy->spot.place.line != 0) {
            Fail(spot.place, std::string("a second '") + mark + "': enemy " + mark + " is already at " +
                                 Place(enemy->spot.place));
        }
        enemy->spot = spot;
        return;
    }
    if (mark >= 'a' && mark <= 'z') {
        for (const auto& point : layout_.patrol) {
            if (point.letter == mark) {
                Fail(spot.place, std::string("a second '") + mark + "': patrol point " + mark +
                                     " is already at " + Place(point.spot.place));
            }
        }
        layout_.patrol.push_back({mark, spot});
        return;
    }
    switch (mark) {
        case '@': KeepOne(layout_.start, spot, mark, "the start", layout_.file); return;
        case 'X': KeepOne(layout_.exit, spot, mark, "the exit door", layout_.file); return;
        case 'Z': KeepOne(layout_.safeSpot, spot, mark, "the safe spot", layout_.file); return;
        case 'I': layout_.itemSpots.push_back(spot); return;
        case 'C': layout_.computers.push_back(spot); return;
        case 'K': layout_.keySpots.push_back(spot); return;
        case 'L': layout_.lockerSpots.push_back(spot); return;
        case 'V': layout_.cameras.push_back(spot); return;
        case 'H': layout_.freeHostages.push_back(spot); return;
        case 'G': layout_.cagedHostages.push_back(spot); return;
        case '$': layout_.coinStacks.push_back(spot); return;
        case 'W': layout_.weaponSpots.push_back(spot); return;
        default: break;
    }
    // The search finds a line because the spot's line number was taken from lines_. The text is
    // needed to show the character that was refused.
    const Line& line = *std::find_if(lines_.begin(), lines_.end(),
                                     [&](const Line& l) { return l.number == spot.place.line; });
    Fail(spot.place, Shown(line.text, std::size_t(spot.col)) + " is not a tile");
}

// ---------------------------------------------------------------- whole-file checks

void LevelFileParser::CheckHeader() {
    // Gives the place of a key's value, or null when the key was not written.
    const auto given = [&](const std::string& key) -> const FilePlace* {
        for (const auto& [seen, where] : keys_) {
            if (seen == key) return &where;
        }
        return nullptr;
    };
    for (const char* key : {"kind", "instruction", "picture"}) {
        if (!given(key)) Fail(layout_.mapStart, std::string("the header has no \"") + key + ":\" line");
    }
    const bool computer = layout_.kind == LevelKind::Computer;
    if (computer && !layout_.transfer) {
        // The loop above has proved that kind was given, so the pointer is not null. The same
        // holds for transfer below, which is set only while its key is being read.
        Fail(*given("kind"), "computer levels need a \"transfer:\" line in the header");
    }
    if (!computer && layout_.transfer) {
        Fail(*given("transfer"), std::string("transfer: only computer levels have one (this level's kind is ") +
                                     LevelKindName(layout_.kind) + ")");
    }
    // Sorted only now, when parsing is done. CheckEnemies then walks the enemies by number, so the
    // lowest-numbered offender is the one reported.
    std::sort(layout_.enemies.begin(), layout_.enemies.end(),
              [](const LevelEnemy& a, const LevelEnemy& b) { return a.number < b.number; });
    std::sort(layout_.patrol.begin(), layout_.patrol.end(),
              [](const LevelPatrolPoint& a, const LevelPatrolPoint& b) { return a.letter < b.letter; });
}

// Each declared enemy must be on the map; PlaceMark has already refused the reverse, a digit with
// no header line. After that, an agent level must have exactly one agent and a boss level exactly
// one boss, and neither role may appear on any other kind.
void LevelFileParser::CheckEnemies() {
    for (const auto& enemy : layout_.enemies) {
        if (enemy.spot.place.line == 0) {
            Fail(enemy.headerPlace,
                 "\"enemy " + std::to_string(enemy.number) + "\" has no '" + std::to_string(enemy.number) +
                     "' on the map");
        }
    }
    struct Special {
        EnemyRole role;
        LevelKind kind;
        const char* name;
    };
    for (const Special special : {Special{EnemyRole::Agent, LevelKind::Agent, "agent"},
                                  Special{EnemyRole::Boss, LevelKind::Boss, "boss"}}) {
        const LevelEnemy* first = nullptr;
        for (const auto& enemy : layout_.enemies) {
            if (enemy.role != special.role) continue;
            const std::string key = "enemy " + std::to_string(enemy.number) + ": ";
            if (layout_.kind != special.kind) {
                Fail(enemy.headerPlace, key + "only " + special.name + " levels have " +
                                            (special.role == EnemyRole::Agent ? "an agent" : "a boss") +
                                            " (this level's kind is " + LevelKindName(layout_.kind) + ")");
            }
            if (first) {
                Fail(enemy.headerPlace, key + "a second " + special.name + " (the first is enemy " +
                                            std::to_string(first->number) + ")");
            }
            // Points into layout_.enemies, which does not change during the loop.
            first = &enemy;
        }
        if (layout_.kind == special.kind && !first) {
            Fail(layout_.mapStart, std::string(special.name) + " levels need an enemy marked " + special.name);
        }
    }
}

namespace {

// Positions outside the map count as not a wall, so callers can ask about neighbours of an edge
// tile without checking the range.
bool IsWall(const LevelLayout& layout, int row, int col) {
    return row >= 0 && col >= 0 && row < layout.rows() && col < layout.cols() &&
           layout.tiles[std::size_t(row)][std::size_t(col)] == Tile::Wall;
}

}  // namespace

// Only the four tiles sharing a side count, so a wall touching at a corner is not enough. The
// padding in ParseMap has to be done first, as IsWall indexes each row up to cols().
void LevelFileParser::CheckWallMounts() {
    const auto check = [&](const TileSpot& spot, char mark) {
        const bool walled = IsWall(layout_, spot.row - 1, spot.col) || IsWall(layout_, spot.row, spot.col + 1) ||
                            IsWall(layout_, spot.row + 1, spot.col) || IsWall(layout_, spot.row, spot.col - 1);
        if (!walled) Fail(spot.place, std::string("'") + mark + "' stands against a wall, but no tile beside it is one");
    };
    if (layout_.exit) check(*layout_.exit, 'X');
    for (const auto& spot : layout_.computers) check(spot, 'C');
    for (const auto& spot : layout_.cameras) check(spot, 'V');
}

// Coins and weapons are left out of the table, so they may appear on levels of any kind.
void LevelFileParser::CheckObjectiveProps() {
    if (!layout_.start) Fail(layout_.mapStart, "the map has no '@' (the player's start)");
    if (!layout_.exit) Fail(layout_.mapStart, "the map has no 'X' (the exit door)");
    const std::string kind = LevelKindName(layout_.kind);
    struct Prop {
        char mark;
        const std::vector<TileSpot>* spots;
        LevelKind owner;
        // Null when the prop is allowed on its kind but not required by itself.
        const char* what;
    };
    // Puts the optional safe spot into a vector so the table can treat it like the others. It must
    // outlive props, which keeps a pointer to it.
    const std::vector<TileSpot> safe = layout_.safeSpot ? std::vector<TileSpot>{*layout_.safeSpot} : std::vector<TileSpot>{};
    const Prop props[] = {{'I', &layout_.itemSpots, LevelKind::Find, "a spot for the item"},
                          {'C', &layout_.computers, LevelKind::Computer, "a computer"},
                          {'K', &layout_.keySpots, LevelKind::Key, "a spot for the key"},
                          {'L', &layout_.lockerSpots, LevelKind::Key, "a spot for the locker"},
                          {'V', &layout_.cameras, LevelKind::Cameras, "a camera"},
                          {'H', &layout_.freeHostages, LevelKind::Hostages, nullptr},
                          {'G', &layout_.cagedHostages, LevelKind::Hostages, nullptr},
                          {'Z', &safe, LevelKind::Hostages, "the safe spot"}};
    // A prop on another kind's level fails at its first mark, while a missing one fails at the map
    // line. A key level with a 'K' but no 'L' therefore fails on the locker.
    for (const Prop& prop : props) {
        if (layout_.kind != prop.owner && !prop.spots->empty()) {
            Fail(prop.spots->front().place, std::string("'") + prop.mark + "' belongs on " + LevelKindName(prop.owner) +
                                                " levels (this level's kind is " + kind + ")");
        }
        if (layout_.kind == prop.owner && prop.what && prop.spots->empty()) {
            Fail(layout_.mapStart, kind + " levels need " + prop.what + " ('" + prop.mark + "') on the map");
        }
    }
    // Either sort of hostage will do, which a single table row cannot express.
    if (layout_.kind == LevelKind::Hostages && layout_.freeHostages.empty() && layout_.cagedHostages.empty()) {
        Fail(layout_.mapStart, "hostages levels need a hostage ('H' or 'G') on the map");
    }
}
