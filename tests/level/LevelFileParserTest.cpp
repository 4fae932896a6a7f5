// Level files read into layouts, and every kind of bad file refused at the place it went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/LevelFileError.h"
#include "level/LevelFileParser.h"

namespace {

constexpr const char* kFindLevel = R"(# a comment
kind: find
instruction: Find the briefcase and take it.
picture: Pictures/Objectives/Item
start: east
enemy 2: soldier west
enemy 1: soldier

map:
#######
#..X..#
#.1.b.#
#=I+a2#
#@...I#
#######

)";

// The ASSERT checks guard the ones after them: a wrong size or an empty start would make the later
// indexing or dereferencing undefined, so the test stops there, while a failed EXPECT lets the
// remaining checks run.
TEST(LevelFileParser, ReadsTheHeaderAndTheMap) {
    const LevelLayout layout = LevelFileParser::ParseText(kFindLevel, "find.level");
    EXPECT_EQ(layout.file, "find.level");
    EXPECT_EQ(layout.kind, LevelKind::Find);
    EXPECT_EQ(layout.instruction, "Find the briefcase and take it.");
    EXPECT_EQ(layout.picture, "Pictures/Objectives/Item");
    EXPECT_FALSE(layout.transfer);
    EXPECT_EQ(layout.startFacing, Facing::East);
    // Places count lines and columns of the file from 1, whereas rows and cols of the layout count
    // from 0 within the map.
    EXPECT_EQ(layout.mapStart.line, 9);
    ASSERT_EQ(layout.rows(), 6);  // the trailing blank line is not a row
    EXPECT_EQ(layout.cols(), 7);
    EXPECT_EQ(layout.rowLines.front(), 10);
    EXPECT_EQ(layout.tiles[0][0], Tile::Wall);
    // Row 3 is "#=I+a2#": index 1 is '=', read as cover, and index 3 is '+', read as a doorway.
    EXPECT_EQ(layout.tiles[3][1], Tile::Cover);
    EXPECT_EQ(layout.tiles[3][3], Tile::Doorway);
    EXPECT_EQ(layout.tiles[4][1], Tile::Floor);  // marks stand on floor
    ASSERT_TRUE(layout.start && layout.exit);
    EXPECT_EQ(layout.start->row, 4);
    EXPECT_EQ(layout.start->col, 1);
    EXPECT_EQ(layout.start->place.line, 14);
    EXPECT_EQ(layout.start->place.column, 2);
    EXPECT_EQ(layout.exit->row, 1);
    EXPECT_EQ(layout.exit->col, 3);
    // Enemies in digit order, whatever the header's order; facing defaults to south.
    ASSERT_EQ(layout.enemies.size(), 2u);
    EXPECT_EQ(layout.enemies[0].number, 1);
    EXPECT_EQ(layout.enemies[0].facing, Facing::South);
    EXPECT_EQ(layout.enemies[0].headerPlace.line, 7);
    EXPECT_EQ(layout.enemies[0].spot.row, 2);
    EXPECT_EQ(layout.enemies[0].spot.col, 2);
    EXPECT_EQ(layout.enemies[1].number, 2);
    EXPECT_EQ(layout.enemies[1].facing, Facing::West);
    // Patrol points in letter order, item spots in reading order.
    ASSERT_EQ(layout.patrol.size(), 2u);
    EXPECT_EQ(layout.patrol[0].letter, 'a');
    EXPECT_EQ(layout.patrol[0].spot.row, 3);
    // 'b' is on row 2 and 'a' on row 3, so reading order alone would have put 'b' first.
    EXPECT_EQ(layout.patrol[1].letter, 'b');
    ASSERT_EQ(layout.itemSpots.size(), 2u);
    EXPECT_EQ(layout.itemSpots[0].row, 3);
    EXPECT_EQ(layout.itemSpots[1].row, 4);
}

// The three bytes before "kind" are the UTF-8 byte order mark; were they kept as text, the first
// key would not be recognised. The hex escape ends at the 'k' because that is no hex digit; a key
// starting with a letter from a to f would be swallowed into the escape and need a literal of its
// own.
TEST(LevelFileParser, PadsShortRowsWithVoidAndReadsCrLfAndAByteOrderMark) {
    const LevelLayout layout = LevelFileParser::ParseText(
        "\xEF\xBB\xBFkind: computer\r\ninstruction: Reach it.\r\npicture: P\r\ntransfer: Download\r\nenemy 1: soldier\r\n"
        "map:\r\n ####\r\n##C1#\r\n#@.X#\r\n#####\r\n",
        "computer.level");
    EXPECT_EQ(layout.transfer, TransferMode::Download);
    // Each map row has five characters before its "\r\n", so a width of 5 shows that the carriage
    // return is not taken as a tile.
    ASSERT_EQ(layout.cols(), 5);
    // The first row is " ####": its leading space is void, and the walls after it keep their
    // columns, so index 4 is still a wall.
    EXPECT_EQ(layout.tiles[0][0], Tile::Void);
    EXPECT_EQ(layout.tiles[0][4], Tile::Wall);
    EXPECT_EQ(layout.tiles[1][4], Tile::Wall);
    ASSERT_EQ(layout.computers.size(), 1u);
    // 'C' is the third character of "##C1#", hence column 3, counted from 1.
    EXPECT_EQ(layout.computers[0].place.column, 3);
}

// ---------------------------------------------------------------- errors

struct BadLevel {
    // Also used as the test's name suffix, so it must be unique among the cases and hold only
    // characters GoogleTest accepts there.
    const char* name;
    const char* text;
    const char* message;  // what() of the error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadLevel. Without it, a failing case would print the struct as raw bytes.
void PrintTo(const BadLevel& level, std::ostream* os) { *os << level.name; }

class LevelFileParserRefuses : public ::testing::TestWithParam<BadLevel> {};

// One run for each BadLevel. The parser throws at the first problem it meets, so a case has one
// message, and its text may lack other required parts as long as the fault under test is met
// earlier. An exception of another type is not caught here, and GoogleTest reports it as a
// failure.
TEST_P(LevelFileParserRefuses, NamingThePlaceAndTheReason) {
    try {
        LevelFileParser::ParseText(GetParam().text, "bad.level");
        // FAIL records the failure and returns from the test, so text that parses cannot pass
        // unnoticed.
        FAIL() << "parsed";
    } catch (const LevelFileError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
        EXPECT_EQ(error.file(), "bad.level");
    }
}

#define HEAD "kind: find\ninstruction: Find it.\npicture: P\nenemy 1: soldier\n"
#define ROOM "map:\n#####\n#@1X#\n#I..#\n#####\n"

// A bad value is told where the value starts: in "kind: treasure" that is column 7, and the empty
// value after "instruction:", 12 characters long, is at column 13. A bad tile or a repeated mark
// is told at its own character, a tab counting as one column. Something the map or header lacks is
// mostly told at the "map:" line, column 1; with no such line, the place is the line after the
// last, 5 for the four lines of HEAD. A computer level without a transfer is told at its kind
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileParserRefuses,
    ::testing::Values(
        BadLevel{"UnknownKey", HEAD "colour: red\n" ROOM, "bad.level:5:1: unknown key \"colour\""},
        BadLevel{"UpperCaseKey", "Kind: find\n" ROOM, "bad.level:1:1: unknown key \"Kind\""},
        BadLevel{"NoColon", HEAD "  just words\n" ROOM,
                 "bad.level:5:3: expected \"key: value\" or the line \"map:\""},
        BadLevel{"DuplicateKey", HEAD "picture: Q\n" ROOM, "bad.level:5:1: picture: given twice (first on line 3)"},
        BadLevel{"DuplicateEnemyLine", HEAD "enemy 1: agent\n" ROOM,
                 "bad.level:5:1: enemy 1: given twice (first on line 4)"},
        BadLevel{"BadKind", "kind: treasure\n" ROOM,
                 "bad.level:1:7: kind: expected find, computer, key, cameras, hostages, agent or boss"},
        BadLevel{"BadFacing", HEAD "start: up\n" ROOM, "bad.level:5:8: start: expected north, east, south or west"},
        BadLevel{"EmptyInstruction", "kind: find\ninstruction:   \n" ROOM,
                 "bad.level:2:13: instruction: expected the objective's instruction"},
        BadLevel{"PictureWithSpaces", "kind: find\npicture: two words\n" ROOM,
                 "bad.level:2:10: picture: expected a picture's resource name, such as Pictures/Objectives/Item"},
        BadLevel{"BadTransfer", "kind: computer\ntransfer: Copy\n" ROOM,
                 "bad.level:2:11: transfer: expected TransferData, ExtractData, UploadData or Download"},
        BadLevel{"BadEnemyNumber", HEAD "enemy 10: soldier\n" ROOM,
                 "bad.level:5:1: enemy: expected \"enemy N\" with N a digit from 1 to 9"},
        BadLevel{"BadEnemyRole", "enemy 1: sniper\n" ROOM, "bad.level:1:10: enemy 1: expected soldier, agent or boss"},
        BadLevel{"BadEnemyFacing", "enemy 1: soldier sideways\n" ROOM,
                 "bad.level:1:18: enemy 1: expected a facing (north, east, south or west)"},
        BadLevel{"NoMapLine", HEAD, "bad.level:5:1: the file ends before its \"map:\" line"},
        BadLevel{"MissingKind", "instruction: Find it.\npicture: P\nenemy 1: soldier\n" ROOM,
                 "bad.level:4:1: the header has no \"kind:\" line"},
        BadLevel{"MissingPicture", "kind: find\ninstruction: Find it.\nenemy 1: soldier\n" ROOM,
                 "bad.level:4:1: the header has no \"picture:\" line"},
        BadLevel{"EmptyMap", HEAD "map:\n   \n\n", "bad.level:5:1: the map is empty"},
        BadLevel{"UnknownTile", HEAD "map:\n#####\n#@1X#\n#I.?#\n#####\n", "bad.level:8:4: '?' is not a tile"},
        BadLevel{"TabTile", HEAD "map:\n#####\n#@1X#\n#I\t.#\n#####\n", "bad.level:8:3: a tab is not a tile"},
        BadLevel{"NonAsciiTile", HEAD "map:\n#####\n#@1X#\n#\xc3\xa9..#\n#####\n",
                 "bad.level:8:2: byte 0xC3 is not a tile"},
        BadLevel{"SecondStart", HEAD "map:\n#####\n#@1X#\n#I.@#\n#####\n",
                 "bad.level:8:4: a second '@': the start is already at line 7, column 2"},
        BadLevel{"SecondExit", HEAD "map:\n#####\n#@1X#\n#IX.#\n#####\n",
                 "bad.level:8:3: a second 'X': the exit door is already at line 7, column 4"},
        BadLevel{"DigitWithoutLine", HEAD "map:\n#####\n#@1X#\n#I7.#\n#####\n",
                 "bad.level:8:3: '7' has no \"enemy 7\" line in the header"},
        BadLevel{"LineWithoutDigit", HEAD "enemy 4: soldier\n" ROOM, "bad.level:5:1: \"enemy 4\" has no '4' on the map"},
        BadLevel{"SecondDigit", HEAD "map:\n#####\n#@1X#\n#I1.#\n#####\n",
                 "bad.level:8:3: a second '1': enemy 1 is already at line 7, column 3"},
        BadLevel{"SecondPatrolLetter", HEAD "map:\n#####\n#@1X#\n#Iaa#\n#####\n",
                 "bad.level:8:4: a second 'a': patrol point a is already at line 8, column 3"},
        BadLevel{"NoStart", HEAD "map:\n#####\n#.1X#\n#I..#\n#####\n",
                 "bad.level:5:1: the map has no '@' (the player's start)"},
        BadLevel{"NoExit", HEAD "map:\n#####\n#@1.#\n#I..#\n#####\n",
                 "bad.level:5:1: the map has no 'X' (the exit door)"},
        BadLevel{"ExitInTheOpen", HEAD "map:\n#######\n#@1...#\n#I.X..#\n#.....#\n#######\n",
                 "bad.level:8:4: 'X' stands against a wall, but no tile beside it is one"},
        BadLevel{"TransferOffComputer", HEAD "transfer: Download\n" ROOM,
                 "bad.level:5:11: transfer: only computer levels have one (this level's kind is find)"},
        BadLevel{"ComputerWithoutTransfer",
                 "kind: computer\ninstruction: Go.\npicture: P\nenemy 1: soldier\nmap:\n#####\n#@1X#\n#C..#\n#####\n",
                 "bad.level:1:7: computer levels need a \"transfer:\" line in the header"},
        BadLevel{"AgentOnFindLevel", "kind: find\ninstruction: Find it.\npicture: P\nenemy 1: agent\n" ROOM,
                 "bad.level:4:1: enemy 1: only agent levels have an agent (this level's kind is find)"},
        BadLevel{"BossOnAgentLevel",
                 "kind: agent\ninstruction: Get him.\npicture: P\nenemy 1: agent\nenemy 2: boss\n"
                 "map:\n#####\n#@1X#\n#2..#\n#####\n",
                 "bad.level:5:1: enemy 2: only boss levels have a boss (this level's kind is agent)"},
        BadLevel{"AgentLevelWithoutAgent", "kind: agent\ninstruction: Get him.\npicture: P\nenemy 1: soldier\n"
                                           "map:\n#####\n#@1X#\n#...#\n#####\n",
                 "bad.level:5:1: agent levels need an enemy marked agent"},
        BadLevel{"TwoBosses",
                 "kind: boss\ninstruction: Get him.\npicture: P\nenemy 1: boss\nenemy 2: boss\n"
                 "map:\n#####\n#@1X#\n#2..#\n#####\n",
                 "bad.level:5:1: enemy 2: a second boss (the first is enemy 1)"},
        BadLevel{"FindWithoutItem", HEAD "map:\n#####\n#@1X#\n#...#\n#####\n",
                 "bad.level:5:1: find levels need a spot for the item ('I') on the map"},
        BadLevel{"KeyWithoutLocker", "kind: key\ninstruction: Open it.\npicture: P\nenemy 1: soldier\n"
                                     "map:\n#####\n#@1X#\n#K..#\n#####\n",
                 "bad.level:5:1: key levels need a spot for the locker ('L') on the map"},
        BadLevel{"PropOfAnotherKind", HEAD "map:\n#####\n#@1X#\n#IK.#\n#####\n",
                 "bad.level:8:3: 'K' belongs on key levels (this level's kind is find)"},
        BadLevel{"HostagesWithoutSafeSpot",
                 "kind: hostages\ninstruction: Free them.\npicture: P\nenemy 1: soldier\n"
                 "map:\n#####\n#@1X#\n#HG.#\n#####\n",
                 "bad.level:5:1: hostages levels need the safe spot ('Z') on the map"},
        BadLevel{"HostagesWithoutHostage",
                 "kind: hostages\ninstruction: Free them.\npicture: P\nenemy 1: soldier\n"
                 "map:\n#####\n#@1X#\n#Z..#\n#####\n",
                 "bad.level:5:1: hostages levels need a hostage ('H' or 'G') on the map"}),
    [](const auto& param) { return std::string(param.param.name); });

#undef HEAD
#undef ROOM

// ---------------------------------------------------------------- files

class LevelFileParserFile : public ::testing::Test {
protected:
    // The folder is named after the running test, so different tests do not share files. Removing
    // it first clears what a run that ended before TearDown may have left; it must come before the
    // folder is created.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("level-parser-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed assertion too, so a failing test does not leave its files behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Binary mode keeps the bytes as given, with no newline translation, which the exact size in
    // the large file's message relies on. The stream is a temporary, closed and flushed at the end
    // of its statement, so the file is complete before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const auto file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // For files refused as a whole rather than at a place in their text. Returns the message, or
    // "parsed" when nothing was thrown, so the caller's comparison fails with a readable value.
    std::string Refusal(const std::filesystem::path& file) {
        try {
            LevelFileParser::ParseFile(file);
        } catch (const LevelFileError& error) {
            EXPECT_EQ(error.line(), 0);
            return error.what();
        }
        return "parsed";
    }

    std::filesystem::path folder_;
};

TEST_F(LevelFileParserFile, ReadsAFileAndNamesItInErrors) {
    EXPECT_EQ(LevelFileParser::ParseFile(Write("good.level", kFindLevel)).kind, LevelKind::Find);
    const std::string bad = Write("bad.level", "kind: nope\n");
    try {
        LevelFileParser::ParseFile(bad);
        FAIL() << "parsed";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(std::string(error.what()), bad + ":1:7: kind: expected find, computer, key, cameras, hostages, agent or boss");
    }
}

TEST_F(LevelFileParserFile, RefusesFilesItCannotRead) {
    const std::string missing = (folder_ / "missing.level").string();
    // The words in brackets are the system's own text for a missing file, so they depend on the
    // platform's C library.
    EXPECT_EQ(Refusal(missing), missing + ": cannot open the file (No such file or directory)");
    // SetUp has created the folder, so this is an existing path of the wrong type, not a missing
    // one.
    EXPECT_EQ(Refusal(folder_), folder_.string() + ": a directory, not a regular file");
    // One byte over the limit: 1048576 + 1 = 1048577. The size comes from the parser's constant
    // but the message below spells out both numbers, so changing the limit means changing that
    // text as well.
    const std::string large = Write("large.level", std::string(LevelFileParser::kMaxFileBytes + 1, '#'));
    EXPECT_EQ(Refusal(large), large + ": the file is 1048577 bytes, more than the 1048576 a file may have");
}

}  // namespace
