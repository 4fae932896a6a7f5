// Whole runs of the shipped scene through the headless simulator, as a player's session would go:
// scripted calls (the same operations the scene's controls are bound to), the joystick and
// teleports, read back from the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "RunSceneCommand.h"
#include "foundation/FoundationTestSupport.h"

namespace {

using nlohmann::json;

// Plays scripted sessions of the shipped scene through the `sim` command and checks level choice,
// saved counters, doors, popups and combat from the trace. Play writes the steps to a script, runs
// the command, and returns one JSON line a frame plus the summary; the tests read these by time
// through At, Flag and Shown. Runs in one test share a preferences file unless they ask for a
// fresh install, so a later run continues from what an earlier one saved. Console messages are
// captured too, and any left at the end fails the test.
constexpr int kFramesPerSecond = 30;
// A watch names an object path, then a component and a field after the colon. The panel watches
// serve just to tell shown from hidden, so their values are not compared; the background's size is
// the exception.
const char* const kMainPanel = "Canvas/MainPanel:Animator.controller";
const char* const kInfoPanel = "Canvas/InfoPanel:PopupController.backgroundColor";
const char* const kTaskPanel = "Canvas/TaskPanel:PopupController.backgroundColor";
const char* const kBackground = "Canvas/PopupBackground:UI.RectTransform.sizeDelta";
const char* const kContinue = "Canvas/LevelEnd/Continue:UI.Button.onClick";

// A watch on an object's component reads null while the object is inactive.
bool Shown(const json& line, const char* watch) { return !line["watch"][watch].is_null(); }
bool Flag(const json& line, const char* flag) { return line["flags"][flag].get<bool>(); }

// One simulated session: a line a frame, then the summary.
struct Session {
    std::vector<json> frames;
    json summary;

    // The line of the frame that starts at `seconds` (steps due by then have run before it).
    const json& At(double seconds) const { return frames.at(size_t(std::lround(seconds * kFramesPerSecond))); }
    // The level at the end of the run. After a reload it can differ from the one in At(0), as when
    // a won level leads on to the next.
    int Level() const { return summary["level"].get<int>(); }
};

class ShippedSceneSimTest : public ::testing::Test {
protected:
    // Sets `prefs`, so a derived fixture must call this before its first Save.
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        prefs = (folder.path() / "prefs.db").string();
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
        // Makes an unexpected console message a failure in every test of this fixture. A test that
        // provokes one on purpose has to check it and clear the entries itself.
        for (const auto& entry : console.entries) ADD_FAILURE() << "console: " << entry.message;
    }

    // Saved values as an earlier session left them.
    void Save(const std::string& key, int value) {
        std::ostringstream out, err;
        ASSERT_EQ(RunCommandLine({"prefs", "--prefs", prefs, "set", key, std::to_string(value)}, out, err), 0)
            << err.str();
    }

    std::string WriteScript(const std::string& steps) {
        const std::filesystem::path file = folder / "script.json";
        // Overwrites the script of an earlier Play in the same test. That is fine because the runs
        // follow one another and their traces are already in memory.
        std::ofstream(file) << R"({"steps": [)" << steps << "]}";
        return file.string();
    }

    // Plays the shipped scene for `seconds` with the script's steps, from the saved values unless
    // `freshInstall`.
    Session Play(const std::string& steps, double seconds, const std::vector<std::string>& watches = {},
                 bool freshInstall = false, int seed = 0) {
        const std::string trace = (folder.path() / "trace.jsonl").string();
        std::vector<std::string> args = {"sim", "--scene", DefaultScenePath().string()};
        args.insert(args.end(), {"--script", WriteScript(steps), "--seconds", std::to_string(seconds)});
        args.insert(args.end(), {"--trace", trace, "--seed", std::to_string(seed)});
        // Leaving out `--prefs` is what makes a fresh install: the run sees none of the values
        // Save wrote, and the test's file is not used.
        if (!freshInstall) args.insert(args.end(), {"--prefs", prefs});
        for (const std::string& watch : watches) args.insert(args.end(), {"--watch", watch});
        std::ostringstream out, err;
        Session session;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "") << "every step found what it acts on";
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) session.frames.push_back(json::parse(line));
        if (!session.frames.empty()) {
            session.summary = session.frames.back()["summary"];
            // The summary is the last line; taking it off leaves exactly one entry a frame.
            session.frames.pop_back();
        }
        // A 3 s run must give 90 frames, numbered 0 to 89, so a test can read 2.9 s but not 3.0 s.
        // The tests therefore play a little longer than the last time they look at.
        EXPECT_EQ(session.frames.size(), size_t(std::lround(seconds * kFramesPerSecond)));
        return session;
    }

    engine::testing::TempFolder folder;
    std::string prefs;
    std::filesystem::path savedRoot = engine::Resources::root();
    engine::testing::CapturedConsole console;
};

TEST_F(ShippedSceneSimTest, AFreshInstallPlaysTheFirstLevelAsLevel01WithItsObjective) {
    const Session run =
        Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.6, "call": "GameHandler.Fire"},
        {"at": 0.7, "call": "GameHandler.StopShoot"},
        {"at": 3.0, "call": "GameHandler.GetInformation"})",
             4,
             {"Level/Level 00/Player:WeaponHandler.Hostages", "Level/Level 01/Player:WeaponHandler.Hostages",
              "GameHandler.TaskInstruction", "Canvas/Controls/TaskInfo/TaskText:UI.Text.text",
              "Canvas/InfoPanel/InfoText:UI.Text.text", "Canvas/InfoPanel/Pictures/Picture 00:UI.Image.sprite",
              "Canvas/InfoPanel/Pictures/Picture 01:UI.Image.sprite"},
             /*freshInstall=*/true);
    // The start call is due at 0.2 s, so the first frame still shows the menu.
    const json& menu = run.At(0);
    EXPECT_EQ(menu["level"], 0);
    EXPECT_EQ(menu["levelNo"], 1);
    EXPECT_FALSE(Flag(menu, "StartGame"));
    EXPECT_TRUE(Shown(menu, "Level/Level 00/Player:WeaponHandler.Hostages"));
    EXPECT_FALSE(Shown(menu, "Level/Level 01/Player:WeaponHandler.Hostages")) << "only the chosen level is active";
    EXPECT_EQ(run.summary["levelText"], "LEVEL 01");

    const json& informed = run.At(3.0);  // the intro is over and the information panel is open
    // The instructions are an array, and entry 0 belongs to this level. Comparing both texts with
    // it avoids copying the wording into the test.
    const std::string firstObjective = informed["watch"]["GameHandler.TaskInstruction"][0];
    EXPECT_FALSE(firstObjective.empty());
    EXPECT_EQ(informed["watch"]["Canvas/Controls/TaskInfo/TaskText:UI.Text.text"], firstObjective);
    EXPECT_EQ(informed["watch"]["Canvas/InfoPanel/InfoText:UI.Text.text"], firstObjective);
    EXPECT_EQ(informed["watch"]["Canvas/InfoPanel/Pictures/Picture 00:UI.Image.sprite"], "Pictures/Objectives/Item");
    EXPECT_FALSE(Shown(informed, "Canvas/InfoPanel/Pictures/Picture 01:UI.Image.sprite"));

    const json& saved = run.summary["prefs"];
    EXPECT_EQ(saved["GameCounter"], 1);
    // Checks that the keys are absent, not zero: playing without winning or losing must not write
    // any level progress.
    for (const char* untouched : {"LevelCount", "LastLevelStatus", "ReplayCount", "LastPlayedLevel"}) {
        EXPECT_FALSE(saved.contains(untouched)) << untouched;
    }
}

TEST_F(ShippedSceneSimTest, AWonFourthLevelLeadsToARandomLevelShownAsLevel05) {
    // Three levels won means index 3, the fourth level, which is shown as number 4.
    Save("LevelCount", 3);
    // The level has two guards, so the script presses and releases fire twice before it moves.
    // Fire has to be released in between for the second press to be a new one.
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.6, "call": "GameHandler.Fire"},
        {"at": 0.7, "call": "GameHandler.StopShoot"},
        {"at": 0.9, "call": "GameHandler.Fire"},
        {"at": 0.95, "call": "GameHandler.StopShoot"},
        {"at": 1.0, "joystick": [0, 1]},
        {"at": 1.5, "joystick": [0, 0]},
        {"at": 3.0, "teleport": "Level/Level 03/Hostage 1 Cage"},
        {"at": 4.0, "teleport": "Level/Level 03/Door"},
        {"at": 9.0, "call": "GameHandler.Action"})",
                             10, {kTaskPanel, kContinue});
    EXPECT_EQ(run.At(0)["level"], 3);
    EXPECT_EQ(run.At(0)["levelNo"], 4);
    EXPECT_FALSE(Flag(run.At(0.9), "MovementStart"));
    EXPECT_TRUE(Flag(run.At(1.0), "MovementStart")) << "the joystick's touch starts the movement";
    EXPECT_TRUE(Flag(run.At(3.5), "TaskCompleted")) << "both guards down, the hostages are let go";
    EXPECT_FALSE(Flag(run.At(3.9), "LevelCompleted"));
    EXPECT_TRUE(Flag(run.At(4.0), "LevelCompleted")) << "walking into the open door wins";
    // The win is at 4.0 s, so the continue control is due at about 6.5 s; 6.4 s is just short of
    // that.
    EXPECT_FALSE(Shown(run.At(6.4), kContinue)) << "2.5 s of game time first";
    EXPECT_TRUE(Shown(run.At(8.0), kContinue));
    EXPECT_EQ(run.At(8.9)["reloads"], 0);

    const json& next = run.At(9.0);
    EXPECT_EQ(next["reloads"], 1);
    EXPECT_FALSE(Flag(next, "StartGame")) << "the next run starts in the menu";
    // There are 24 levels, so 20 to 23 are the last four. A range is checked because the draw
    // depends on the seed.
    EXPECT_GE(run.Level(), 20) << "level 5 is drawn from the top of the list";
    EXPECT_LE(run.Level(), 23);
    EXPECT_EQ(next["level"], run.Level());
    // The number shown follows the count of wins, 4 + 1, and not the index of the level drawn.
    EXPECT_EQ(run.summary["levelNo"], 5);
    EXPECT_EQ(run.summary["levelText"], "LEVEL 05");
    const json& saved = run.summary["prefs"];
    EXPECT_EQ(saved["LevelCount"], 4);
    EXPECT_EQ(saved["ReplayCount"], 1);
    // Status 1 marks a win not yet followed by a new level. The reload has drawn that level, so
    // the status is back at 0.
    EXPECT_EQ(saved["LastLevelStatus"], 0);
    EXPECT_EQ(saved["LastPlayedLevel"], run.Level());
}

TEST_F(ShippedSceneSimTest, ALostRandomLevelComesBackUnchanged) {
    Save("LevelCount", 4);  // the fourth level was won in the last session
    // With a win pending and no level stored, loading has to draw a random one.
    Save("LastLevelStatus", 1);
    // Calls the death directly, so the loss comes at a known time and does not depend on an
    // enemy's aim.
    const Session lost = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "call": "GameHandler.PlayerDeath"},
        {"at": 6.0, "call": "GameHandler.Action"})",
                              7, {kContinue});
    const int random = lost.At(0)["level"];
    EXPECT_TRUE(Flag(lost.At(1.0), "GameOver"));
    EXPECT_EQ(lost.At(1.0)["timeScale"], 1) << "the rig's per-frame rule takes over from the loss's 0.75";
    EXPECT_TRUE(Shown(lost.At(5.9), kContinue));
    EXPECT_EQ(lost.At(6.0)["reloads"], 1);
    // Compares the level after the reload with the one before it, since Level() reads the summary
    // and `random` the first frame.
    EXPECT_EQ(lost.Level(), random) << "the same level again";
    EXPECT_EQ(lost.summary["levelText"], "LEVEL 05");
    EXPECT_FALSE(Flag(lost.At(6.0), "GameOver"));
    // The level counters as the load left them; the loss only confirms "LastLevelStatus" = 0.
    auto countersAre = [&](const Session& session) {
        const json& saved = session.summary["prefs"];
        EXPECT_EQ(saved["LevelCount"], 4);
        EXPECT_EQ(saved["LastLevelStatus"], 0);
        EXPECT_EQ(saved["ReplayCount"], 1);
        EXPECT_EQ(saved["LastPlayedLevel"], random);
    };
    countersAre(lost);

    // Quitting and coming back, with other luck, gives the same level and the same number.
    const Session again = Play(R"({"at": 0.2, "call": "GameHandler.Started"})", 1, {}, false, /*seed=*/99);
    EXPECT_EQ(again.Level(), random);
    EXPECT_EQ(again.summary["levelText"], "LEVEL 05");
    countersAre(again);
}

TEST_F(ShippedSceneSimTest, TheDoorOpensOnlyOnceTheObjectiveIsDoneAndNoEnemyIsLeft) {
    // The sign is active just while the door stands open, so whether this watch is null tells the
    // door's state.
    const char* sign = "Level/Level 00/Door/Sign:MeshRenderer.materials";
    // The enemy is shot first, which leaves the objective as the one thing keeping the door shut.
    // The early visit at 1.0 s shows that standing there does not win.
    const Session empty = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.6, "call": "GameHandler.Fire"},
        {"at": 0.7, "call": "GameHandler.StopShoot"},
        {"at": 1.0, "teleport": "Level/Level 00/Door"},
        {"at": 1.5, "teleport": "Level/Level 00/Item"},
        {"at": 2.0, "call": "GameHandler.TaskCollect"},
        {"at": 2.5, "teleport": "Level/Level 00/Door"})",
                               3, {sign}, /*freshInstall=*/true);
    // 0.1 s is three frames, so this samples frames 0, 3, 6 up to 57. At rounds, so the small
    // error that builds up in `t` does no harm.
    for (double t = 0; t < 2.0; t += 0.1) {
        EXPECT_FALSE(Shown(empty.At(t), sign)) << "shut while the objective is pending, at " << t;
        EXPECT_FALSE(Flag(empty.At(t), "LevelCompleted")) << "standing in the doorway does nothing, at " << t;
    }
    EXPECT_TRUE(Shown(empty.At(2.0), sign)) << "opens on the frame the objective is done";
    EXPECT_TRUE(Flag(empty.At(2.5), "LevelCompleted"));
    EXPECT_FALSE(Shown(empty.At(2.6), sign)) << "the sign goes as the player walks in";

    // A random level with an enemy in it: the objective is done, the door stays shut.
    Save("LevelCount", 4);
    // With no win pending, the stored index is played as it is, which lets the test pick level 4
    // instead of a random one.
    Save("LastPlayedLevel", 4);
    const char* enemy = "Level/Level 04/Enemy 0:AIController.SpecialAgent";
    const char* guarded = "Level/Level 04/Door/Sign:MeshRenderer.materials";
    const Session guardedRun = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "teleport": "Level/Level 04/Item"},
        {"at": 1.5, "call": "GameHandler.TaskCollect"},
        {"at": 2.0, "teleport": "Level/Level 04/Door"})",
                                    4, {enemy, guarded});
    EXPECT_EQ(guardedRun.Level(), 4);
    // Shows that the enemy is still there; otherwise the shut door would prove nothing about
    // enemies.
    EXPECT_TRUE(Shown(guardedRun.At(3.9), enemy));
    EXPECT_TRUE(Flag(guardedRun.At(1.5), "TaskCompleted"));
    for (double t = 0; t < 4; t += 0.1) EXPECT_FALSE(Shown(guardedRun.At(t), guarded)) << t;
    EXPECT_FALSE(Flag(guardedRun.At(3.9), "LevelCompleted"));
}

TEST_F(ShippedSceneSimTest, PopupsCloseThroughCloseAndTheirBackgroundLeavesWithThem) {
    // The enemy is shot early because a player left standing would be killed before the popups are
    // tried. The information panel is closed by its call, the task panel by teleporting away from
    // the item to the door.
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.6, "call": "GameHandler.Fire"},
        {"at": 0.7, "call": "GameHandler.StopShoot"},
        {"at": 3.0, "call": "GameHandler.GetInformation"},
        {"at": 4.0, "call": "GameHandler.CloseInformation"},
        {"at": 5.0, "teleport": "Level/Level 00/Item"},
        {"at": 6.0, "teleport": "Level/Level 00/Door"})",
                             7, {kMainPanel, kInfoPanel, kTaskPanel, kBackground}, /*freshInstall=*/true);
    // The home menu closes through its closing animation once the level starts, without a background.
    EXPECT_TRUE(Shown(run.At(0.3), kMainPanel)) << "still closing";
    EXPECT_FALSE(Shown(run.At(0.6), kMainPanel));
    // Stops short of 3.0 s, when the information panel brings in the background.
    for (double t = 0; t < 3.0; t += 0.1) EXPECT_FALSE(Shown(run.At(t), kBackground)) << t;

    struct Popup {
        const char* watch;
        double opened, closed;
    };
    // Both panels go through the same checks: hidden just before opening, open over a full-size
    // background, then closing without it. The panel must outlast the background by at least 0.15
    // s and be gone 0.4 s after closing starts.
    for (const Popup popup : {Popup{kInfoPanel, 3.0, 4.0}, Popup{kTaskPanel, 5.0, 6.0}}) {
        EXPECT_FALSE(Shown(run.At(popup.opened - 0.1), popup.watch));
        const json& open = run.At(popup.opened);
        ASSERT_TRUE(Shown(open, popup.watch)) << popup.watch;
        EXPECT_EQ(open["watch"][kBackground], json({1920, 1080})) << "the background covers the canvas";
        EXPECT_TRUE(Shown(run.At(popup.closed - 0.1), kBackground));
        const json& closing = run.At(popup.closed);
        EXPECT_FALSE(Shown(closing, kBackground)) << "removed on the frame the panel starts closing";
        EXPECT_TRUE(Shown(closing, popup.watch)) << "the panel plays \"Close\" first";
        EXPECT_TRUE(Shown(run.At(popup.closed + 0.15), popup.watch));
        EXPECT_FALSE(Shown(run.At(popup.closed + 0.4), popup.watch)) << "and goes at its end";
    }
}

// Saved counters that point at no level, as an edited or damaged store may hold them.
struct SavedLevelCase {
    const char* name;
    std::vector<std::pair<std::string, int>> saved;
    // The number the player is shown, which need not match the first level that is actually
    // played.
    int levelNo;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SavedLevelCase& c, std::ostream* out) { *out << c.name; }

class SavedLevelFallbackTest : public ShippedSceneSimTest, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(SavedLevelFallbackTest, PlaysTheFirstLevel) {
    // Must run before Play, which reads the damaged values from the same file.
    for (const auto& [key, value] : GetParam().saved) Save(key, value);
    const char* first = "Level/Level 00/Player:WeaponHandler.Hostages";
    const Session run = Play(R"({"at": 0.2, "call": "GameHandler.Started"})", 1, {first});
    EXPECT_EQ(run.At(0)["level"], 0);
    EXPECT_TRUE(Shown(run.At(0), first)) << "the first level's root is active";
    EXPECT_EQ(run.summary["levelNo"], GetParam().levelNo);
    EXPECT_TRUE(Flag(run.At(0.5), "StartGame")) << "and it can be played";
    for (const auto& [key, value] : GetParam().saved) {
        // The fallback applies to the session alone: the bad values are neither corrected nor
        // removed from the store.
        EXPECT_EQ(run.summary["prefs"][key], value) << key << " is left as it was";
    }
    // Exactly one message is expected, so a warning repeated at each use of the level would fail.
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_NE(console.entries[0].message.find("outside the 24 levels"), std::string::npos);
    // Without this, TearDown would report the expected message as a failure.
    console.entries.clear();
}

// Valid indices run from 0 to 23, so 24 is the first one past the end and -1 the last one before
// the start. Both random-level cases show number 4, even with 9 wins, while a valid random level
// after 4 wins shows 5.
INSTANTIATE_TEST_SUITE_P(
    ShippedScene, SavedLevelFallbackTest,
    ::testing::Values(SavedLevelCase{"NegativeWonCount", {{"LevelCount", -3}}, 1},
                      SavedLevelCase{"RandomLevelPastTheList", {{"LevelCount", 4}, {"LastPlayedLevel", 24}}, 4},
                      SavedLevelCase{"NegativeRandomLevel", {{"LevelCount", 9}, {"LastPlayedLevel", -1}}, 4}),
    [](const ::testing::TestParamInfo<SavedLevelCase>& param) { return std::string(param.param.name); });

// The fight as the trace shows it, in the first random level: one enemy ahead of the player.
class ShippedFightTest : public ShippedSceneSimTest {
protected:
    // The base SetUp comes first because Save needs the preferences path it sets. The three values
    // then make index 4 the level to replay, so its single enemy is the same in each run that uses
    // them.
    void SetUp() override {
        ShippedSceneSimTest::SetUp();
        Save("LevelCount", 4);
        Save("LastLevelStatus", 0);  // the level is played again
        Save("LastPlayedLevel", 4);
    }
};

TEST_F(ShippedFightTest, AShotKillsTheEnemyTheScannerSees) {
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "call": "GameHandler.Fire"})",
                             2);
    ASSERT_EQ(run.Level(), 4);
    const json& before = run.At(0.9);
    EXPECT_EQ(before["enemies"], 1);
    EXPECT_EQ(before["bullets"], 0);
    // Compares the whole entry, so an extra or missing key in the trace's weapon data fails as
    // well as a wrong value.
    EXPECT_EQ(before["weapon"], (json{{"gun", 0}, {"ammo", 30}, {"magazine", 30}, {"reloading", false}}));
    EXPECT_EQ(run.At(1.0)["weapon"]["ammo"], 29);
    EXPECT_EQ(run.At(1.0)["bullets"], 1);
    // 16 units at 60 a second take about 0.27 s, so a shot at 1.0 s lands near 1.27 s and this
    // check leaves some room.
    EXPECT_EQ(run.At(1.5)["enemies"], 0) << "60 units a second reach the enemy 16 units away";
    EXPECT_EQ(run.At(1.5)["bullets"], 0);
    EXPECT_FALSE(run.At(1.9)["player"]["dead"].get<bool>());
}

TEST_F(ShippedFightTest, StandingStillSlowsTimeAndAShotRunsItForItsWindow) {
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.3, "joystick": [0, 0.5]},
        {"at": 0.6, "joystick": [0, 0]},
        {"at": 2.0, "call": "GameHandler.Fire"})",
                             3);
    EXPECT_EQ(run.At(0.5)["timeScale"], 1) << "moving";
    // The stick is released at 0.6 s, so 0.2 s of rest have passed here. The quarter second is up
    // at 0.85 s, and by 1.0 s time is slow.
    EXPECT_EQ(run.At(0.8)["timeScale"], 1) << "not yet a quarter second of rest";
    EXPECT_NEAR(run.At(1.0)["timeScale"].get<double>(), 0.05, 1e-6);
    // The physics step shrinks along with time: 0.001 is 0.02 times the scale of 0.05.
    EXPECT_NEAR(run.At(1.0)["fixedDeltaTime"].get<double>(), 0.001, 1e-6);
    EXPECT_NEAR(run.At(1.9)["timeScale"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(run.At(2.0)["timeScale"], 1) << "the shot's window";
    // The shot's window is over within 0.1 s. If the quarter second of rest were counted afresh,
    // time would still run at full speed here.
    EXPECT_NEAR(run.At(2.1)["timeScale"].get<double>(), 0.05, 1e-6) << "slowed again, no new wait";
}

TEST_F(ShippedFightTest, AShotWithNoEnemyInViewEndsInTheFarWall) {
    // A fresh install ignores the level 4 stored by SetUp and plays index 0. Its one enemy falls
    // to the first shot, so the second has nothing to hit but the room.
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.6, "call": "GameHandler.Fire"},
        {"at": 0.7, "call": "GameHandler.StopShoot"},
        {"at": 2.0, "call": "GameHandler.Fire"})",
                             3, {}, /*freshInstall=*/true);
    ASSERT_EQ(run.Level(), 0);
    EXPECT_EQ(run.At(2.0)["enemies"], 0) << "the first shot took the one enemy";
    EXPECT_EQ(run.At(2.0)["bullets"], 1);
    EXPECT_EQ(run.At(2.6)["bullets"], 0) << "gone well before its six seconds";
}

TEST_F(ShippedFightTest, AGrenadeLeavesTheHandAMomentAfterTheThrow) {
    // The clone's watch is null until the grenade exists, so the two checks place its release
    // between 0.2 and 0.5 s after the throw.
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "call": "WeaponHandler.Granade"})",
                             2, {"Grenade(Clone):Rigidbody.mass"});
    EXPECT_FALSE(Shown(run.At(1.2), "Grenade(Clone):Rigidbody.mass"));
    EXPECT_TRUE(Shown(run.At(1.5), "Grenade(Clone):Rigidbody.mass"));
}

TEST_F(ShippedFightTest, AShotPlayerLiesDeadAndTheLevelIsLost) {
    // `args` lists the call's arguments; the single one here is a vector of three numbers. Calling
    // the death directly fixes its frame, so the dead flag, the loss and the ragdoll can all be
    // checked on that same frame.
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "call": "WeaponHandler.DeathAI", "args": [[0, 0, 1]]})",
                             2, {"PlayerRagdoll 0(Clone):Ragdoll.Guns"});
    EXPECT_FALSE(run.At(0.9)["player"]["dead"].get<bool>());
    EXPECT_TRUE(run.At(1.0)["player"]["dead"].get<bool>());
    EXPECT_TRUE(Flag(run.At(1.0), "GameOver"));
    EXPECT_TRUE(Shown(run.At(1.0), "PlayerRagdoll 0(Clone):Ragdoll.Guns"));
}

}  // namespace
