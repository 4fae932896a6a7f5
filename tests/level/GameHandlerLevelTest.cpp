// Which level a scene load plays, and the set-up that follows from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "ai/AIInput.h"
#include "level/LevelRun.h"
#include "level/Locker.h"
#include "level/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InputHandler.h"
#include "weapons/WeaponHandler.h"

namespace {

using level_testing::LevelRun;

constexpr int kTop = LevelRun::kLevelTotal - 1;          // highest index
// This is three below kTop. The last three levels are therefore drawn only by the draws that start
// at index 20.
constexpr int kTopOfCommon = LevelRun::kLevelTotal - 4;  // highest index of ordinary random draws

// The saved keys as a previous run left them (absent when not given), and what this load must do.
struct SavedStateCase {
    // This becomes part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    // An absent key is a case of its own and not the same as a saved 0.
    std::optional<int> levelCount, lastStatus, replayCount, lastPlayed;
    // Both ends are included, and they are equal where the load has no choice. Shown levels 5, 15
    // and 20 draw from index 20 up, level 6 from index 5 and level 16 from index 0.
    int lowestIndex, highestIndex;  // the level played lies in this range
    // Below a saved LevelCount of 4 the number shown is LevelCount + 1. From 4 on it is the
    // ReplayCount after the load plus 4, whatever LevelCount holds: 200 saved with a ReplayCount
    // of 119 shows 123.
    const char* shown;
    std::optional<int> replayAfter, statusAfter;  // absent: the key stays absent
    bool recordsPlayedLevel;                      // "LastPlayedLevel" becomes the index played
};

// From LevelCount 4 on, a last status of exactly 1 draws a new level, adds one to ReplayCount and
// sets the status to 0. With another status LastPlayedLevel is played again, or index 0 if it was
// never saved, and no key changes. Because a draw leaves the status at 0, a reload before the next
// win returns to the same level.
const SavedStateCase kSavedStates[] = {
    {"FreshInstall", {}, {}, {}, {}, 0, 0, "LEVEL 01", {}, {}, false},
    {"SecondFixedLevel", 1, 1, {}, {}, 1, 1, "LEVEL 02", {}, 1, false},
    {"LastFixedLevelLeavesCountersAlone", 3, 1, 7, 9, 3, 3, "LEVEL 04", 7, 1, false},
    {"FirstRandomLevelAfterWin", 4, 1, 0, {}, 20, kTop, "LEVEL 05", 1, 0, true},
    {"SixthDrawnFromFiveUp", 5, 1, 1, 21, 5, kTopOfCommon, "LEVEL 06", 2, 0, true},
    {"FifteenthFromTheTop", 15, 1, 10, 3, 20, kTop, "LEVEL 15", 11, 0, true},
    {"SixteenthFromTheWholeList", 16, 1, 11, 3, 0, kTopOfCommon, "LEVEL 16", 12, 0, true},
    {"TwentiethFromTheTop", 20, 1, 15, 3, 20, kTop, "LEVEL 20", 16, 0, true},
    {"LostRandomLevelComesBack", 9, 0, 5, 22, 22, 22, "LEVEL 09", 5, 0, false},
    {"StatusOtherThanOneIsNotAWin", 9, 2, 5, 17, 17, 17, "LEVEL 09", 5, 2, false},
    {"NeverRecordedRandomLevelPlaysFirst", 6, 0, 2, {}, 0, 0, "LEVEL 06", 2, 0, false},
    {"ThreeDigitLevelNumber", 200, 0, 119, 8, 8, 8, "LEVEL 123", 119, 0, false},
};

// GoogleTest finds this by its name and argument type, and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const SavedStateCase& state, std::ostream* out) { *out << state.name; }

// The fixture loads nothing, because the keys have to be saved before the scene loads. The test
// makes its own LevelRun for that.
class SavedStateTest : public ::testing::TestWithParam<SavedStateCase> {};

// Without a value nothing is written, so the key stays absent as on a fresh install.
void SaveIfGiven(LevelRun& run, const char* key, std::optional<int> value) {
    if (value) run.Save(key, *value);
}

void ExpectKey(LevelRun& run, const char* key, std::optional<int> expected) {
    if (expected) {
        EXPECT_EQ(run.Saved(key), *expected) << key;
    } else {
        // Absence is checked directly, as reading a missing key could give a default that looks
        // like a saved value.
        EXPECT_FALSE(run.HasSaved(key)) << key;
    }
}

TEST_P(SavedStateTest, ChoosesShowsAndSaves) {
    const SavedStateCase& state = GetParam();
    LevelRun run;
    SaveIfGiven(run, "LevelCount", state.levelCount);
    SaveIfGiven(run, "LastLevelStatus", state.lastStatus);
    SaveIfGiven(run, "ReplayCount", state.replayCount);
    SaveIfGiven(run, "LastPlayedLevel", state.lastPlayed);
    // The level is chosen during the load, so keys saved after this line would come too late.
    run.Load();

    GameHandler& hub = run.hub();
    const int played = run.ActiveLevel();
    // After the load the hub's LevelCount is the index played, which can differ from the saved
    // key: with 9 saved, the lost level 22 is played.
    EXPECT_EQ(played, hub.LevelCount);
    EXPECT_GE(played, state.lowestIndex);
    EXPECT_LE(played, state.highestIndex);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/LevelText").text(), state.shown);

    // The load must leave this key as it was, though the hub's field of the same name has changed.
    ExpectKey(run, "LevelCount", state.levelCount);
    ExpectKey(run, "ReplayCount", state.replayAfter);
    ExpectKey(run, "LastLevelStatus", state.statusAfter);
    if (state.recordsPlayedLevel) {
        // A drawn index isn't known in advance, so the key is compared with the level that is
        // active.
        EXPECT_EQ(run.Saved("LastPlayedLevel"), played);
    } else {
        ExpectKey(run, "LastPlayedLevel", state.lastPlayed);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelChoice, SavedStateTest, ::testing::ValuesIn(kSavedStates),
                         [](const auto& test) { return std::string(test.param.name); });

// Every index of a draw's range comes up, and nothing outside it.
std::set<int> DrawnIndices(int replayCount) {
    std::set<int> drawn;
    // The seeds are fixed, so the test gives the same result on every run. Each seed has its own
    // LevelRun and adds one draw, and the set drops repeats.
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        LevelRun run(seed);
        run.Save("LevelCount", 10);
        // Without a win there would be no draw, and each seed would play index 0.
        run.Save("LastLevelStatus", 1);
        run.Save("ReplayCount", replayCount);
        run.Load();
        drawn.insert(run.hub().LevelCount);
    }
    return drawn;
}

// Both ends are included.
std::set<int> Range(int lowest, int highest) {
    std::set<int> all;
    for (int i = lowest; i <= highest; ++i) all.insert(i);
    return all;
}

TEST(LevelChoice, RandomDrawsCoverTheirWholeRange) {
    // The argument is the count before the load. It rises from 0 to 1, and 1 + 4 gives level 5.
    EXPECT_EQ(DrawnIndices(0), Range(20, kTop));          // level 5
    EXPECT_EQ(DrawnIndices(1), Range(5, kTopOfCommon));   // level 6
    EXPECT_EQ(DrawnIndices(11), Range(0, kTopOfCommon));  // level 16
}

TEST(LevelChoice, FixedLevelsKeepTheEditorReplayCount) {
    LevelRun run;
    run.Save("LevelCount", 2);
    run.Save("ReplayCount", 9);
    run.Load();
    // For a fixed level the saved 9 is not read into the hub, whose field keeps the scene's 0.
    EXPECT_EQ(run.hub().ReplayCount, 0);
    EXPECT_EQ(run.hub().LevelNo, 3);
}

TEST(LevelSetUp, FreshInstallShowsTheFirstLevelOnly) {
    LevelRun run;
    run.Save("TotalCoins", 7);
    run.Load();
    GameHandler& hub = run.hub();
    EXPECT_EQ(hub.TotalCount, 7);
    // The balance is padded to two digits.
    EXPECT_EQ(run.Get<engine::Text>("Canvas/CoinCounter/Balance").text(), "07");
    EXPECT_EQ(run.Get<engine::Text>("Canvas/TaskText").text(), "Objective 00");
    EXPECT_EQ(run.Get<engine::Text>("Canvas/InfoPanel/InfoText").text(), "Objective 00");
    EXPECT_TRUE(run.Active("Canvas/Pictures/Picture 00"));
    // The loop starts at 1 because picture 00 is the one that must show. Names have two digits, as
    // in "Picture 07" and "Picture 12".
    for (int i = 1; i < LevelRun::kLevelTotal; ++i) {
        EXPECT_FALSE(
            run.At("Canvas/Pictures/Picture " + std::string(i < 10 ? "0" : "") + std::to_string(i)).activeSelf());
    }
    EXPECT_EQ(run.engine().clock().targetFrameRate(), 30);
}

TEST(LevelSetUp, FindsTheLevelActorsOfTheChosenLevel) {
    LevelRun run;
    // Level 00 has an Item and enemies of its own, so a search that took the first match in the
    // scene would fail here.
    run.Save("LevelCount", 2);
    run.Load();
    GameHandler& hub = run.hub();
    EXPECT_EQ(hub.Players.get(), &run.Get<WeaponHandler>("Player"));
    EXPECT_EQ(hub.PlayerController.get(), &run.Get<InputHandler>("Player"));
    EXPECT_EQ(hub.Tasker.get(), &run.Get<Task>("Levels/Level 02/Item"));
    ASSERT_EQ(hub.AI.size(), 1u);
    EXPECT_EQ(hub.AI[0].get(), &run.Get<AIInput>("Levels/Level 02/Enemy 0"));
}

TEST(LevelSetUp, ShowsOneIconPerEnemy) {
    LevelRun run;
    run.Load();  // the first level has five enemies, the row eight icons
    GameHandler& hub = run.hub();
    ASSERT_EQ(hub.AIHealth.size(), 5u);
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& icon = run.At("Canvas/Icons/Icon " + std::to_string(i));
        // Icons 0 to 4 are shown, and 5 to 7 are left over and hidden.
        EXPECT_EQ(icon.activeSelf(), i < 5) << i;
        if (i < 5) {
            // The list must follow the order of the row, since icons are coloured by their index.
            EXPECT_EQ(hub.AIHealth[i].get(), &icon);
        }
    }
}

TEST(LevelSetUp, ReloadingNeverDuplicatesIcons) {
    LevelRun run;
    run.Load();
    // The id is kept and not a pointer, because the hub it belongs to is gone after the reload.
    engine::Handle before = run.hub().id();
    const uint64_t loads = run.engine().sceneLoadCount();
    for (int reload = 1; reload <= 2; ++reload) {
        run.hub().Restart();
        run.Frame();
        // Without this check and the next, a restart that did nothing would pass, as the old row
        // also holds five icons.
        ASSERT_EQ(run.engine().sceneLoadCount(), loads + uint64_t(reload)) << "the scene was rebuilt";
        ASSERT_NE(run.hub().id(), before);
        before = run.hub().id();
        // The row holds this scene's five icons, each once, and nothing of the scene before.
        const auto& row = run.hub().AIHealth;
        ASSERT_EQ(row.size(), 5u);
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].get(), &run.At("Canvas/Icons/Icon " + std::to_string(i))) << i;
        }
    }
}

TEST(LevelSetUp, AnIconTheSceneAlreadyListsIsNotListedTwice) {
    std::ifstream in(level_testing::FixtureScene());
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The new field goes just before this key and so joins the fields of the same component. The
    // check matters because inserting at npos would throw.
    const size_t icons = scene.find("\"AICount\": [");
    ASSERT_NE(icons, std::string::npos);
    scene.insert(icons, R"("AIHealth": ["Canvas/Icons/Icon 2"], )");
    engine::testing::TempFolder folder;
    LevelRun run;
    engine::LoadSceneFile(run.engine(), folder.Write("level.json", scene));
    const auto& row = run.hub().AIHealth;
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0].get(), &run.At("Canvas/Icons/Icon 2")) << "kept where the scene put it";
    for (int i = 0; i < 5; ++i) {
        const engine::GameObject* icon = &run.At("Canvas/Icons/Icon " + std::to_string(i));
        // Only the place of the listed icon is fixed. The others have to appear once, in whatever
        // order.
        EXPECT_EQ(std::ranges::count_if(row, [&](const auto& ref) { return ref.get() == icon; }), 1) << i;
    }
}

TEST(LevelSetUp, FirstFrameCountsTheLoadAndHidesTheLocker) {
    LevelRun run;
    run.Save("GameCounter", 41);
    run.Load();
    // The locker is added after the load but before the first frame, which is when the hub looks
    // for it.
    engine::GameObject& lockerObject = run.engine().CreateObject("Locker", &run.At("Levels/Level 00").transform());
    Locker& locker = lockerObject.AddComponent<Locker>();
    run.Frame();
    // The count goes from 41 to 42 on the first frame, both in the hub and in the saved key.
    EXPECT_EQ(run.hub().GameCounter, 42);
    EXPECT_EQ(run.Saved("GameCounter"), 42);
    EXPECT_EQ(run.hub().M_Locker.get(), &locker);
    EXPECT_FALSE(lockerObject.activeSelf());
}

}  // namespace
