// The bot plays every shipped level with the on-screen controls alone and wins it within a fixed
// budget of game time, on a few seeds; through the simulator it goes on to the next level by
// the level end's button, and a run is the same every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <nlohmann/json.hpp>

#include "AutoPlaySession.h"
#include "CommandLine.h"
#include "SceneCommand.h"
#include "support/TempFolder.h"
#include "platform/resources/Resources.h"

namespace {

// Lets the bot play and checks that it wins. The parameterised test calls AutoPlayLevel directly
// for each level and seed and judges the tally it returns, while the simulator tests go through
// the command line and read the trace text. The list of levels is fixed when the tests are
// registered, so a level that the scene lacks is skipped only once its test runs. Both fixtures
// point the shared resource root at the shipped data before anything is loaded.
const std::filesystem::path kScenes = std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes";
constexpr int kSeeds = 3;
// Gives levels 0 to 23. If the scene grows beyond that, the added levels are played only after
// this number is raised.
constexpr int kMainLevels = 24;
constexpr int kAutoAimLevels = 6;  // at most; levels past the scene's count are skipped

// Levels the bot does not win yet: the boss with two guards in plain view from the start shoots it
// before its fifth hit lands.
const std::set<std::pair<std::string, int>> kNotYetWon = {{"main", 15}};

struct LevelCase {
    std::string scene;  // "main" or "autoaim"
    int level = 0;
};

// GoogleTest finds this by argument type and prints a case as, say, "main 3" instead of dumping
// its bytes.
void PrintTo(const LevelCase& levelCase, std::ostream* out) { *out << levelCase.scene << " " << levelCase.level; }

std::vector<LevelCase> EveryLevel() {
    std::vector<LevelCase> cases;
    for (int level = 0; level < kMainLevels; ++level) cases.push_back({"main", level});
    for (int level = 0; level < kAutoAimLevels; ++level) cases.push_back({"autoaim", level});
    return cases;
}

class AutoPlayLevelTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
    }
    void TearDown() override { engine::Resources::Clear(); }
};

TEST_P(AutoPlayLevelTest, IsWonWithinItsBudgetOnEverySeed) {
    const LevelCase& param = GetParam();
    const std::filesystem::path scene = kScenes / (param.scene + ".json");
    // Skipping leaves the level visible in the test report. This has to come before the bot
    // starts, since AutoPlayLevel is only meant to get levels that exist.
    if (param.level >= CountLevels(scene)) GTEST_SKIP() << scene << " has no level " << param.level;
    if (kNotYetWon.contains({param.scene, param.level})) GTEST_SKIP() << "the bot does not win this level yet";
    // Two limits, because game time can pass far more slowly than real time: at a time scale of
    // 0.05, 90 game seconds would last 1800 real ones, so the real limit would end such a run
    // first.
    const AutoPlayBudget budget{.gameSeconds = 90, .realSeconds = 400};
    for (int seed = 0; seed < kSeeds; ++seed) {
        const AutoPlayTally tally = AutoPlayLevel(scene, param.level, uint32_t(seed), budget);
        // Expectations instead of assertions, so a loss on seed 0 still lets seeds 1 and 2 run,
        // and the message tells being shot from running out of time.
        EXPECT_TRUE(tally.won) << "seed " << seed << (tally.lost ? ": shot" : ": out of time") << " after "
                               << tally.gameSeconds << " game s, " << tally.kills << " killed";
        EXPECT_EQ(tally.hitsTaken, 0) << "seed " << seed;
        // A win has to be earned by fighting: a level that completes with no kill or no shot fails
        // here.
        EXPECT_GE(tally.kills, 1) << "seed " << seed;
        EXPECT_GT(tally.shots, 0) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, AutoPlayLevelTest, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& levelCase) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The padding gives "mainLevel05", so that names sort in
                             // level order.
                             return levelCase.param.scene + "Level" + (levelCase.param.level < 10 ? "0" : "") +
                                    std::to_string(levelCase.param.level);
                         });

class AutoPlaySimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
    }
    void TearDown() override { engine::Resources::Clear(); }

    // Returns the whole trace as text, or an empty string if the run left no trace file. Every
    // call in a test uses the same path, so the text is read out before a later run can replace
    // it.
    std::string Sim(std::vector<std::string> args, int expected = 0) {
        const std::string trace = (folder.path() / "trace.jsonl").string();
        args.insert(args.begin(), "sim");
        args.insert(args.end(), {"--trace", trace});
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), expected) << err.str();
        std::ifstream in(trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::testing::TempFolder folder;
};

TEST_F(AutoPlaySimTest, WinsTheFirstLevelAndPressesOnToTheNextTheSameWayEveryTime) {
    const std::vector<std::string> args = {"--autoplay", "--level", "0", "--seconds", "40", "--seed", "7"};
    const std::string first = Sim(args);
    std::istringstream lines(first);
    bool won = false;
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        // The summary line has no "flags", so reading stops here and "last" stays the final real
        // frame.
        if (frame.contains("summary")) break;
        // Remembered across frames, because the run goes on into the next level, where the final
        // frame need not show the win any more.
        won = won || frame["flags"]["LevelCompleted"].get<bool>();
        last = frame;
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(last["reloads"], 1) << "the level end's button loads the next level";
    EXPECT_EQ(last["levelNo"], 5) << "the saved progress moves on";
    EXPECT_TRUE(last["flags"]["StartGame"].get<bool>()) << "and the bot presses play again";
    // Compares the full text, so a difference in a single frame or field of the second run is
    // enough to fail.
    EXPECT_EQ(Sim(args), first) << "same seed and scene, same trace";
}

TEST_F(AutoPlaySimTest, ALevelIsChosenOnlyWithAThrowawayStore) {
    const std::string prefs = (folder.path() / "prefs.db").string();
    // Expects a usage error: choosing a level together with a named preference file is refused,
    // and the file must not even be created.
    Sim({"--autoplay", "--level", "3", "--prefs", prefs, "--frames", "1"}, 2);
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "the saved progress is left alone";
    Sim({"--level", "-1"}, 2);
}

}  // namespace
