// Level files checked as the game would load them: each broken file gives exactly the lines an
// author needs to find and mend every problem, and a sound file gives none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelCheck.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(STILLSHOT_TEST_DATA_DIR).parent_path() / "level" / "data" / "check";

// Held to the main scene, whose HUD has 8 enemy icons.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    static const LevelSceneFile scene =
        LevelSceneFile::Read(std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json");
    std::vector<std::string> lines;
    for (const LevelProblem& problem : LevelCheck(scene).CheckFile(file)) lines.push_back(problem.Line());
    return lines;
}

TEST(LevelCheckTest, ASoundLevelHasNoProblem) { EXPECT_EQ(Lines(kFixtures / "good.level"), std::vector<std::string>{}); }

// What the scene's builders refuse at a place in the level file is told at that place, like the
// parser's problems.
TEST(LevelCheckTest, WhatTheBuildersRefuseIsToldAtItsPlace) {
    const std::filesystem::path file = kFixtures / "missing-picture.level";
    const std::string resources = (std::filesystem::path(STILLSHOT_DATA_DIR) / "resources").string();
    EXPECT_EQ(Lines(file), std::vector<std::string>{file.string() +
                                                    ":4:10: picture: no Sprite resource named "
                                                    "\"Pictures/Objectives/Nowhere\" in " + resources});
}

struct BrokenLevel {
    const char* name;  // the fixture, without ".level"
    std::vector<std::string> expected;  // each after "<file>:"
};

void PrintTo(const BrokenLevel& level, std::ostream* out) { *out << level.name; }

class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelTest, GivesEveryProblemAtItsPlace) {
    const std::filesystem::path file = kFixtures / (std::string(GetParam().name) + ".level");
    std::vector<std::string> expected;
    for (const std::string& line : GetParam().expected) expected.push_back(file.string() + ":" + line);
    EXPECT_EQ(Lines(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenLevel{"bad-header", {"4:1: unknown key \"colour\""}},
        BrokenLevel{"no-enemy", {"5:1: the level has no enemy: it needs at least one"}},
        BrokenLevel{"no-patrol", {"6:1: the enemies have no patrol point ('a' to 'z') to walk"}},
        BrokenLevel{"computer-with-one", {"7:1: computer levels need two or more computers ('C') on the map"}},
        BrokenLevel{"too-many-enemies", {"17:10: 9 enemies, but the HUD has icons for 8"}},
        BrokenLevel{"open-to-the-void",
                    {"7:4: the floor here is open to the void: nothing stops a walker falling off",
                     "9:7: the floor here is open to the void: nothing stops a walker falling off"}},
        BrokenLevel{"out-of-reach",
                    {"9:9: enemy 2 cannot be reached from the start '@'",
                     "10:9: the caged hostage 'G' cannot be reached from the start '@'",
                     "11:9: the coin stack '$' cannot be reached from the start '@'"}},
        // The patrol point walled in by cover needs only the mesh; the weapon spot must be reached.
        BrokenLevel{"cover-all-round", {"11:9: the weapon spot 'W' cannot be reached from the start '@'"}},
        BrokenLevel{"door-beside-a-thing",
                    {"8:4: the coin stack '$' stands inside the exit door 'X' (at 8:5), which reaches onto this tile"}}),
    [](const ::testing::TestParamInfo<BrokenLevel>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) name += c == '-' ? '_' : c;
        return name;
    });

}  // namespace
