// Whole fights in the shipped scene through the headless simulator: the enemies see the player,
// close in and shoot; scripts of input alone (the on-screen controls' calls, the joystick and
// teleports) win each of the four teaching levels; a player who is shot loses and plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "RunSceneCommand.h"
#include "foundation/FoundationTestSupport.h"
#include "support/TempFolder.h"
#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

// Runs the command line's `sim` on the shipped scene and judges the JSON trace it writes. The
// fixture points the resource root at the shipped data and gives a test its own preferences file;
// Save seeds that file, and Play runs a script against it and splits the trace into frame lines
// and a summary. The tests then read the state at chosen times with At, or find the first moment a
// condition holds with First. Save has to come before Play, since the run picks its starting level
// from the stored values.
std::filesystem::path ScriptFolder() {
    return std::filesystem::path(STILLSHOT_TEST_DATA_DIR).parent_path() / "app" / "data";
}

bool Flag(const json& line, const char* flag) { return line["flags"][flag].get<bool>(); }

struct Session {
    std::vector<json> frames;
    json summary;
    // Rounds to the nearest frame at 30 a second, so 2.4 s is frame 72. A negative time or one
    // past the end makes `at` throw, which fails the test.
    const json& At(double seconds) const { return frames.at(size_t(std::lround(seconds * 30))); }
    // The first time at which `test` holds, or -1.
    template <class Test>
    double First(Test test) const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (test(frames[i])) return double(i) / 30;
        }
        // Callers rule out -1 with an ASSERT before passing the result to At, where it would
        // become a huge index.
        return -1;
    }
};

class ShippedSceneFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        prefs = (folder.path() / "prefs.db").string();
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
    }
    // Goes through the same `prefs` command a user would run. A failed ASSERT here leaves only
    // Save; the calling test carries on.
    void Save(const std::string& key, int value) {
        std::ostringstream out, err;
        ASSERT_EQ(RunCommandLine({"prefs", "--prefs", prefs, "set", key, std::to_string(value)}, out, err), 0)
            << err.str();
    }
    std::string Inline(const std::string& steps) {
        const std::filesystem::path file = folder / "script.json";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before its path is handed on.
        std::ofstream(file) << R"({"steps": [)" << steps << "]}";
        return file.string();
    }
    Session Play(const std::string& script, double seconds, const std::vector<std::string>& watches = {}) {
        const std::string trace = (folder.path() / "trace.jsonl").string();
        std::vector<std::string> args = {"sim",     "--scene", DefaultScenePath().string(), "--script", script,
                                         "--seconds", std::to_string(seconds), "--trace", trace, "--prefs", prefs};
        for (const std::string& watch : watches) args.insert(args.end(), {"--watch", watch});
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "") << "every step found what it acts on";
        Session session;
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            json parsed = json::parse(line);
            // Keeping the summary out of `frames` keeps a line's index equal to its frame number,
            // which At and First rely on.
            if (parsed.contains("summary")) {
                session.summary = parsed["summary"];
            } else {
                session.frames.push_back(std::move(parsed));
            }
        }
        return session;
    }

    engine::testing::TempFolder folder;
    std::string prefs;
    // Initialised while the fixture is built, before SetUp changes the root, so it holds the value
    // TearDown must put back.
    std::filesystem::path savedRoot = engine::Resources::root();
};

class TeachingLevelTest : public ShippedSceneFightTest, public ::testing::WithParamInterface<int> {};

// What a player can do: move and look, teleport (a walk the test skips), and the calls of the
// on-screen controls: the start button, the fire control and an objective panel's button.
bool IsInput(const json& step) {
    static const std::set<std::string> controls = {"GameHandler.Started", "GameHandler.Fire", "GameHandler.StopShoot",
                                                   "GameHandler.TaskCollect", "FileTransfer.StartProcess"};
    // A call is judged on its name and on having no arguments, so a script cannot win by calling
    // game code that no control reaches.
    if (step.contains("call")) return controls.count(step["call"].get<std::string>()) > 0 && !step.contains("args");
    return step.contains("joystick") || step.contains("touchpad") || step.contains("teleport");
}

TEST_P(TeachingLevelTest, IsWonByItsInputOnlyScript) {
    const int index = GetParam();
    Save("LevelCount", index);
    const std::string script = (ScriptFolder() / ("win-level-0" + std::to_string(index + 1) + ".json")).string();
    const json steps = json::parse(std::ifstream(script))["steps"];
    double last = 0;
    for (const json& step : steps) {
        EXPECT_TRUE(IsInput(step)) << step.dump();
        // Takes the maximum, so the steps need not be listed in time order.
        last = std::max(last, step["at"].get<double>());
    }
    const std::string panel = "Canvas/TaskPanel:PopupController.UI";  // null while the panel is hidden
    const double end = last + 1.5;
    const Session run = Play(script, end, {panel});
    EXPECT_EQ(run.At(0)["level"], index);
    // Proves the level began with an enemy; without this, the zero at 2.4 s would also pass on an
    // empty level.
    EXPECT_GE(run.At(0.5)["enemies"].get<int>(), 1);
    EXPECT_EQ(run.At(2.4)["enemies"], 0) << "every enemy shot";
    for (const json& step : steps) {
        if (step.value("call", "") != "GameHandler.TaskCollect") continue;
        // 0.04 s is 1.2 frames, which rounds to the frame before the press: for a step at 3.0 s,
        // frame 89 instead of 90. Frame 90 would already show the result of the press.
        EXPECT_FALSE(run.At(step["at"].get<double>() - 0.04)["watch"][panel].is_null())
            << "the objective's button is pressed on its open panel";
    }
    const json& final = run.At(end - 0.1);
    EXPECT_FALSE(final["player"]["dead"].get<bool>());
    EXPECT_TRUE(Flag(final, "LevelCompleted"));
    EXPECT_FALSE(Flag(final, "GameOver"));
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, TeachingLevelTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level0" + std::to_string(param.param + 1);
                         });

TEST_F(ShippedSceneFightTest, AnEnemySeesThePlayerClosesInAndFires) {
    const char* locked = "Level/Level 00/Enemy 0:AIController.TargetLocked";
    const char* distance = "Level/Level 00/Enemy 0:AIController.Distance";
    const Session run = Play(Inline(R"({"at": 0.2, "call": "GameHandler.Started"})"), 6, {locked, distance});
    EXPECT_FALSE(run.At(0.1)["watch"][locked].get<bool>()) << "waits for the start";
    // Comparing the JSON value with `true` gives false for null, where get<bool> would throw.
    const double seen = run.First([&](const json& line) { return line["watch"][locked] == true; });
    ASSERT_GT(seen, 0);
    EXPECT_LT(seen, 1.0) << "the player stands in plain view";
    const float far = run.At(seen + 0.1)["watch"][distance];
    const double inRange = run.First([&](const json& line) {
        // The null test must come first, because get<float> throws on null.
        return !line["watch"][distance].is_null() && line["watch"][distance].get<float>() <= 8.0f && line["watch"][locked] == true;
    });
    // Strictly later than the sighting, so the enemy must start beyond 8 units and really
    // approach.
    ASSERT_GT(inRange, seen) << "it closes in from " << far;
    // The script never fires, so the first bullet in the trace has to be an enemy's.
    const double shotAt = run.First([](const json& line) { return line["bullets"].get<int>() > 0; });
    EXPECT_GE(shotAt, inRange) << "fires once in range";
    const double dead = run.First([](const json& line) { return line["player"]["dead"].get<bool>(); });
    ASSERT_GT(dead, shotAt) << "its bullets find the player";
    EXPECT_TRUE(Flag(run.At(dead), "GameOver"));
}

TEST_F(ShippedSceneFightTest, AShotPlayerLosesThenPlaysTheLevelAgainAndWinsIt) {
    // Standing still the player is shot; the loss's continue control reloads the same level, which
    // is then fought and won.
    const Session run = Play(Inline(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 10.0, "call": "GameHandler.Action"},
        {"at": 11.0, "call": "GameHandler.Started"},
        {"at": 12.0, "call": "GameHandler.Fire"},
        {"at": 12.1, "call": "GameHandler.StopShoot"},
        {"at": 13.5, "teleport": "Level/Level 00/Item"},
        {"at": 14.0, "call": "GameHandler.TaskCollect"},
        {"at": 14.5, "teleport": "Level/Level 00/Door"})"),
                             16);
    EXPECT_TRUE(Flag(run.At(9.9), "GameOver"));
    EXPECT_EQ(run.At(10.0)["reloads"], 1);
    EXPECT_EQ(run.At(10.0)["level"], 0) << "the same level again";
    EXPECT_FALSE(Flag(run.At(10.5), "GameOver"));
    // Read just before the teleport at 13.5 s, so the enemy is gone before the player goes for the
    // objective.
    EXPECT_EQ(run.At(13.4)["enemies"], 0);
    EXPECT_TRUE(Flag(run.At(15.9), "LevelCompleted"));
    // Nothing was saved beforehand, so this 1 comes from the win alone; the earlier loss did not
    // count.
    EXPECT_EQ(run.summary["prefs"]["LevelCount"], 1);
}

}  // namespace
