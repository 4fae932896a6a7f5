// `stillshot map`: a level drawn from above, its walls where the level file has them, view cones
// cut off by walls, and the arguments it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stb/stb_image.h>

#include "CommandLine.h"
#include "LevelMap.h"
#include "level/LevelFileParser.h"
#include "support/TempFolder.h"

namespace {

using Colour = MapPicture::Colour;

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixels lie row by row, three bytes each: in a picture 10 wide, x = 2 and y = 1 give (1 * 10
    // + 2) * 3 = 36. x and y must lie inside the picture.
    Colour At(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
};

// Asking stb for 3 channels gives RGB bytes whatever the file stores; `channels` receives the
// file's own count and is not used. A file that cannot be read gives a picture of size 0 by 0,
// which the size checks of the caller catch before a pixel is read. The buffer belongs to stb, so
// it is copied and then freed.
Png ReadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 3);
    if (!data) return {};
    png.rgb.assign(data, data + size_t(png.width) * size_t(png.height) * 3);
    stbi_image_free(data);
    return png;
}

struct Outcome {
    int code;
    std::string out, err;
};

Outcome Map(const std::vector<std::string>& args) {
    std::vector<std::string> line = {"map"};
    line.insert(line.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int code = RunCommandLine(line, out, err);
    return {code, out.str(), err.str()};
}

std::filesystem::path ShippedLevelFile(int index) {
    char name[32];
    // Two digits with a leading zero: index 3 gives "level-03.level".
    std::snprintf(name, sizeof name, "level-%02d.level", index);
    return std::filesystem::path(STILLSHOT_DATA_DIR) / "levels" / "main" / name;
}

class MapCommandTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
};

// Every wall tile of the file is wall-coloured at its centre, and no other tile is.
TEST_F(MapCommandTest, DrawsAShippedLevelWithItsWallsWhereItsFileHasThem) {
    // Index 23 is the last of the main scene's 24 levels. The three runs write to the same picture
    // file, so each is read before the next run starts.
    for (int index : {0, 3, 23}) {
        SCOPED_TRACE("level " + std::to_string(index));
        const auto picture = folder.path() / "map.png";
        const Outcome run = Map({"--level", std::to_string(index), "--out", picture.string()});
        ASSERT_EQ(run.code, 0) << run.err;
        const LevelLayout layout = LevelFileParser::ParseFile(ShippedLevelFile(index));
        const Png png = ReadPng(picture);
        // The sizes are asserted, not just expected, because the loops below index pixels by the
        // layout's rows and columns.
        ASSERT_EQ(png.width, LevelMap::Width(layout.cols()));
        ASSERT_EQ(png.height, LevelMap::Height(layout.rows()));
        int walls = 0;
        for (int row = 0; row < layout.rows(); ++row) {
            for (int col = 0; col < layout.cols(); ++col) {
                const bool wall = layout.tiles[size_t(row)][size_t(col)] == Tile::Wall;
                walls += wall;
                // Comparing the two truths covers both directions: a wall drawn in another colour
                // fails, and so does a floor tile drawn in the wall's.
                EXPECT_EQ(png.At(LevelMap::TileCentreX(col), LevelMap::TileCentreY(row)) == LevelMap::kWallColour, wall)
                    << "row " << row << ", column " << col;
            }
        }
        // Keeps the loop from passing on a layout that has next to no walls.
        EXPECT_GT(walls, 20);
    }
}

TEST(LevelMapTest, AViewConeStopsAtAWall) {
    // The enemy stands at row 1, column 1 and looks east along its row, where a wall stands at
    // column 5. Rows and columns count from 0, the outer wall included.
    const LevelLayout layout = LevelFileParser::ParseText(R"(kind: find
instruction: Take it.
picture: Pictures/Objectives/Item
enemy 1: soldier east
map:
##########
#1...#...#
#........#
#@..I...X#
##########
)",
                                                          "cone.level");
    const MapPicture picture = LevelMap(layout, {EnemySight{25, 100}}, "cone").Draw();
    const auto at = [&](int row, int col) { return picture.At(LevelMap::TileCentreX(col), LevelMap::TileCentreY(row)); };
    // Column 3 lies between the enemy and the wall, column 7 beyond the wall in the same row. The
    // tile at row 3, column 2 is one column ahead but two rows down, so it lies well to the side
    // of the line of sight.
    EXPECT_NE(at(1, 3), LevelMap::kFloorColour) << "in front of the enemy";
    EXPECT_EQ(at(1, 7), LevelMap::kFloorColour) << "behind the wall";
    EXPECT_EQ(at(3, 2), LevelMap::kFloorColour) << "beside and behind the cone's edge";
    // The same level with a radius of 4 in place of 25: the tile at column 4, three ahead of the
    // enemy with no wall between, keeps the floor's colour.
    const MapPicture blind = LevelMap(layout, {EnemySight{4, 100}}, "short").Draw();
    EXPECT_EQ(blind.At(LevelMap::TileCentreX(4), LevelMap::TileCentreY(1)), LevelMap::kFloorColour)
        << "past the radius";
}

struct BadMapCall {
    const char* name;
    std::vector<std::string> args;  // "OUT" stands for a file in the test's folder
    int code;
    const char* says;
};

void PrintTo(const BadMapCall& call, std::ostream* out) { *out << call.name; }

// Takes the folder from MapCommandTest and adds the parameter through WithParamInterface.
// TestWithParam would not do here, since it derives from ::testing::Test itself and would bring in
// a second copy of that base.
class MapCommandArgumentsTest : public MapCommandTest, public ::testing::WithParamInterface<BadMapCall> {};

TEST_P(MapCommandArgumentsTest, FailCleanlyAndWriteNothing) {
    const auto picture = folder.path() / "map.png";
    std::vector<std::string> args = GetParam().args;
    // The table below is built without a fixture, so it cannot know the temporary folder; the real
    // path is filled in here.
    for (auto& arg : args) {
        if (arg == "OUT") arg = picture.string();
    }
    const Outcome run = Map(args);
    EXPECT_EQ(run.code, GetParam().code);
    // Looked for anywhere in the error text, so each case names just the part that tells its
    // reason.
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

// Wrong arguments exit 2, and so does an index past the scene's end: 24 is the first such index,
// as levels count from 0. A scene that cannot be found exits 1.
INSTANTIATE_TEST_SUITE_P(
    Map, MapCommandArgumentsTest,
    ::testing::Values(BadMapCall{"NoLevel", {"--out", "OUT"}, 2, "--level N is needed"},
                      BadMapCall{"NoOut", {"--level", "0"}, 2, "--out F.png is needed"},
                      BadMapCall{"NegativeLevel", {"--level", "-1", "--out", "OUT"}, 2, "--level takes a level index"},
                      BadMapCall{"WordyLevel", {"--level", "two", "--out", "OUT"}, 2, "not 'two'"},
                      BadMapCall{"ExtraWord", {"--level", "0", "--out", "OUT", "more"}, 2, "unexpected 'more'"},
                      BadMapCall{"LevelPastTheEnd", {"--level", "24", "--out", "OUT"}, 2, "has 24 levels (0 to 23)"},
                      BadMapCall{"MissingScene", {"--level", "0", "--scene", "no-such.json", "--out", "OUT"}, 1,
                                 "no-such.json"}),
    [](const ::testing::TestParamInfo<BadMapCall>& param) { return std::string(param.param.name); });

}  // namespace
