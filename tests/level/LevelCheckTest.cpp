// Level files checked as the game would load them: each broken file gives exactly the lines an
// author needs to find and mend every problem, and a sound file gives none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelCheck.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(STILLSHOT_TEST_DATA_DIR) / "check";
constexpr int kEnemyIcons = 8;  // as the shipped HUD has

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const LevelProblem& problem : LevelCheck(kEnemyIcons).CheckFile(file)) lines.push_back(problem.Line());
    return lines;
}

TEST(LevelCheckTest, ASoundLevelHasNoProblem) { EXPECT_EQ(Lines(kFixtures / "good.level"), std::vector<std::string>{}); }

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
        BrokenLevel{"no-start-no-exit", {"6:1: the map has no start '@'", "6:1: the map has no exit door 'X'"}},
        BrokenLevel{"no-enemy", {"5:1: the level has no enemy: it needs at least one"}},
        BrokenLevel{"no-patrol", {"6:1: the enemies have no patrol point 'a'-'z' to walk"}},
        BrokenLevel{"find-without-item", {"6:1: a find level needs a spot for the item 'I'"}},
        BrokenLevel{"computer-with-one", {"7:1: a computer level needs two or more computers 'C'"}},
        BrokenLevel{"key-without-locker", {"6:1: a key level needs a spot for the locker 'L'"}},
        BrokenLevel{"cameras-without-camera", {"6:1: a cameras level needs a security camera 'V'"}},
        BrokenLevel{"hostages-without-safe-spot", {"6:1: a hostages level needs a safe spot 'Z' for the hostages"}},
        BrokenLevel{"agent-without-agent", {"6:1: an agent level needs an enemy marked agent"}},
        BrokenLevel{"boss-without-boss",
                    {"4:1: enemy 1 is an agent, but this is a boss level", "6:1: a boss level needs an enemy marked boss"}},
        BrokenLevel{"too-many-enemies", {"17:10: 9 enemies, but the HUD has icons for 8"}},
        BrokenLevel{"mounts-without-wall",
                    {"10:5: the exit door 'X' needs a wall beside it to stand against",
                     "10:7: the computer 'C' needs a wall beside it to stand against"}},
        BrokenLevel{"open-to-the-void",
                    {"7:4: the floor here is open to the void: nothing stops a walker falling off",
                     "9:7: the floor here is open to the void: nothing stops a walker falling off"}},
        BrokenLevel{"out-of-reach",
                    {"9:9: enemy 2 cannot be reached from the start '@'",
                     "10:9: the caged hostage 'G' cannot be reached from the start '@'",
                     "11:9: the coin stack '$' cannot be reached from the start '@'"}},
        BrokenLevel{"bad-header", {"4:1: TODO"}}),
    [](const ::testing::TestParamInfo<BrokenLevel>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) name += c == '-' ? '_' : c;
        return name;
    });

}  // namespace
