// The shipped scene's economy through the headless simulator: coins paid by flying icons,
// adverts and what their closing pays or reloads, the reward track's gun, the gift's skin and
// the shop.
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

// Turns seconds into an index into the trace, so it has to match the rate at which the simulator
// writes frames.
constexpr int kFramesPerSecond = 30;
const char* const kIcon = "UIPosition.Speed";  // null while no coin icon is on screen
// Watched for its presence and not for its colour: a value other than null shows that the gift
// panel is up.
const char* const kGift = "Canvas/GiftPanel:PopupController.backgroundColor";

// Levels won until now and the steps that win the fixed level played: start, shoot the one or two
// enemies in view, take the item (levels 1 and 2), reach the computer (3) or the cage (4), and walk
// out through the door.
std::string WinFixedLevel(int level, double from = 0.2) {
    // Levels count from 0 here: 2 is the third level, the one with the computer. The fixed "0" in
    // the name suits one-digit levels.
    const std::string path = "Level/Level 0" + std::to_string(level);
    const char* objective = level == 2 ? "Computers/Computer A" : level == 3 ? "Hostage 1 Cage" : "Item";
    std::ostringstream steps;
    // All times are offsets from `from`. With 0.2 the game starts at 0.2, the shots fall at 0.5
    // and 1.05, the objective is reached at 1.2 and collected at 1.7, and the door is entered at
    // 2.2. The last step ends without a comma, so a caller who adds steps has to begin with one.
    steps << R"({"at": )" << from << R"(, "call": "GameHandler.Started"},)"
          << R"({"at": )" << from + 0.3 << R"(, "call": "GameHandler.Fire"},)"
          << R"({"at": )" << from + 0.4 << R"(, "call": "GameHandler.StopShoot"},)"
          << R"({"at": )" << from + 0.85 << R"(, "call": "GameHandler.Fire"},)"
          << R"({"at": )" << from + 0.95 << R"(, "call": "GameHandler.StopShoot"},)"
          << R"({"at": )" << from + 1 << R"(, "teleport": ")" << path << "/" << objective << R"("},)"
          << R"({"at": )" << from + 1.5 << R"(, "call": "GameHandler.TaskCollect"},)"
          << R"({"at": )" << from + 2 << R"(, "teleport": ")" << path << R"(/Door"})";
    return steps.str();
}

struct Session {
    std::vector<json> frames;
    json summary;
    // Rounds to the nearest frame, as 4.1 * 30 may come out just under 123 in floating point. A
    // time past the end of the run throws through at().
    const json& At(double seconds) const { return frames.at(size_t(std::lround(seconds * kFramesPerSecond))); }
    const json& Saved() const { return summary["prefs"]; }
};

class ShippedEconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        prefs = (folder.path() / "prefs.db").string();
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
        for (const auto& entry : console.entries) ADD_FAILURE() << "console: " << entry.message;
    }
    // Goes through the prefs command, so the value lands in the same file that Play hands to the
    // simulator. It has to be called before the Play that needs it.
    void Save(const std::string& key, int value) {
        std::ostringstream out, err;
        ASSERT_EQ(RunCommandLine({"prefs", "--prefs", prefs, "set", key, std::to_string(value)}, out, err), 0)
            << err.str();
    }
    // Each call is a separate run of the simulator. What the runs share is the preference file;
    // the script and the trace are written anew each time.
    Session Play(const std::string& steps, double seconds, const std::vector<std::string>& watches = {}) {
        const std::filesystem::path script = folder.path() / "script.json";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the simulator opens it.
        std::ofstream(script) << R"({"steps": [)" << steps << "]}";
        const std::string trace = (folder.path() / "trace.jsonl").string();
        std::vector<std::string> args = {"sim",
                                         "--scene",
                                         DefaultScenePath().string(),
                                         "--script",
                                         script.string(),
                                         "--prefs",
                                         prefs,
                                         "--seconds",
                                         std::to_string(seconds),
                                         "--trace",
                                         trace};
        for (const std::string& watch : watches) args.insert(args.end(), {"--watch", watch});
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        // A run that succeeds must also have nothing to say on standard error.
        EXPECT_EQ(err.str(), "");
        Session session;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) session.frames.push_back(json::parse(line));
        // The last line of the trace holds the summary and is no frame. It is copied out first and
        // then removed, which leaves `frames` with one entry per frame.
        session.summary = session.frames.back()["summary"];
        session.frames.pop_back();
        return session;
    }

    engine::testing::TempFolder folder;
    std::string prefs;
    std::filesystem::path savedRoot = engine::Resources::root();
    engine::testing::CapturedConsole console;
};

TEST_F(ShippedEconomyTest, TheBannerComesUpOnceLoadedAndAnExtraRewardsVideoPaysByFlyingIcons) {
    Save("TotalCoins", 40);
    // The level is won by about 2.2 s, and the video is asked for at 4.0. It is still playing at
    // 5.9 and gone by 6.2, when the icons are under way.
    const Session run = Play(WinFixedLevel(0) + R"(,
        {"at": 4.0, "call": "ORVANE.Ads.AdManager.ShowRewardedAd", "args": [1]})",
                             9, {kIcon});
    EXPECT_FALSE(run.At(0)["ads"]["banner"]);
    EXPECT_TRUE(run.At(1)["ads"]["banner"]) << "loaded half a second after the first frame";
    EXPECT_TRUE(run.At(3)["flags"]["LevelCompleted"]);
    EXPECT_EQ(run.At(4.1)["ads"]["showing"], "rewarded");
    EXPECT_EQ(run.At(5.9)["coins"], 40) << "nothing is paid while the video plays";
    EXPECT_TRUE(run.At(6.2)["ads"]["showing"].is_null());
    EXPECT_FALSE(run.At(6.2)["watch"][kIcon].is_null()) << "the coins come as icons";
    EXPECT_EQ(run.summary["prefs"]["TotalCoins"], 40 + 75) << "nothing earned: three icons of 25";
    EXPECT_TRUE(run.At(8.9)["watch"][kIcon].is_null()) << "every icon reached the counter";
}

TEST_F(ShippedEconomyTest, ARestartWithoutNetworkReloadsAtOnce) {
    const Session run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.5, "ads": {"network": false}},
        {"at": 1.0, "call": "ORVANE.Ads.AdManager.ShowInterstitialAd", "args": [1]})",
                             2);
    // Frames 0.9 and 1.0 stand on either side of the request. With the network off since 0.5, the
    // reload comes in the very frame of the request and no advert is shown.
    EXPECT_EQ(run.At(0.9)["reloads"], 0);
    EXPECT_EQ(run.At(1.0)["reloads"], 1);
    EXPECT_TRUE(run.At(1.0)["ads"]["showing"].is_null());
}

TEST_F(ShippedEconomyTest, AShownInterstitialReloadsWhenItCloses) {
    const Session run = Play(R"(
        {"at": 0.2, "call": "ORVANE.Ads.AdManager.ShowInterstitialAd", "args": [0]},
        {"at": 2.0, "call": "ORVANE.Ads.AdManager.ShowInterstitialAd", "args": [2]})",
                             5);
    EXPECT_EQ(run.At(0.2)["reloads"], 1) << "nothing ready the first time: the game goes on at once";
    EXPECT_EQ(run.At(2.1)["ads"]["showing"], "interstitial") << "the load started then is shown now";
    // The second advert opens at 2.0 and is closed between 3.9 and 4.1; the reload count moves
    // from 1 to 2 in that gap and not when the advert opens.
    EXPECT_EQ(run.At(3.9)["reloads"], 1);
    EXPECT_EQ(run.At(4.1)["reloads"], 2);
}

TEST_F(ShippedEconomyTest, WinningTheThirdLevelUnlocksAndEquipsItsTrackGun) {
    // The saved count picks the level to play, and must match the number given to WinFixedLevel,
    // whose steps teleport to objects of that level by name.
    Save("LevelCount", 2);
    const Session run = Play(WinFixedLevel(2), 7, {"Canvas/LevelEnd/Completed/Track/Label:UI.Text.text"});
    EXPECT_EQ(run.At(6.9)["watch"]["Canvas/LevelEnd/Completed/Track/Label:UI.Text.text"], "M416 GUN UNLOCKED !");
    EXPECT_EQ(run.Saved()["CharacterGun2"], 1);
    EXPECT_EQ(run.Saved()["SelectedGunIndex"], 2);
}

TEST_F(ShippedEconomyTest, TheGiftOfTheFourthLevelUnlocksASkinAfterARewardedVideo) {
    Save("LevelCount", 3);
    const Session run = Play(WinFixedLevel(3) + R"(,
        {"at": 6.0, "call": "ORVANE.Ads.AdManager.ShowRewardedAd", "args": [3]})",
                             10, {kGift});
    EXPECT_FALSE(run.At(4.0)["watch"][kGift].is_null()) << "the gift panel is up";
    EXPECT_FALSE(run.At(4.0)["ads"]["banner"]) << "and the banner hidden meanwhile";
    // Which skin the gift holds is not fixed by the test, so skins 1 to 6 are searched. A key that
    // was not saved counts as 0, and -1 remains when nothing was unlocked.
    int skin = -1;
    for (int k = 1; k < 7; ++k) {
        if (run.Saved().value("CharacterSkin" + std::to_string(k), 0) == 1) skin = k;
    }
    ASSERT_NE(skin, -1) << "a locked skin was unlocked";
    // The skin that was unlocked must also be the one put on.
    EXPECT_EQ(run.Saved()["SelectedSkinIndex"], skin);
}

TEST_F(ShippedEconomyTest, ASkinIsBoughtInTheShop) {
    Save("TotalCoins", 600);
    const Session run = Play(R"(
        {"at": 0.2, "call": "Characters.OpenSkinSelection"},
        {"at": 1.0, "call": "Characters.CheckProps", "args": [3]},
        {"at": 1.5, "call": "Characters.Purchase"},
        {"at": 2.0, "call": "Characters.Cancel"},
        {"at": 2.5, "call": "Characters.BackButton"})",
                             3, {"Canvas/HUD/CoinCounter/Balance:UI.Text.text"});
    EXPECT_EQ(run.Saved()["CharacterSkin3"], 1);
    EXPECT_EQ(run.Saved()["SelectedSkinIndex"], 3);
    // The skin costs 500 of the 600 coins. The counter on screen has to show the same 100 just
    // before the run ends.
    EXPECT_EQ(run.Saved()["TotalCoins"], 100);
    EXPECT_EQ(run.At(2.9)["watch"]["Canvas/HUD/CoinCounter/Balance:UI.Text.text"], "100");
    // The script buys no gun, yet guns 0 and 1 must be saved as owned.
    EXPECT_EQ(run.Saved()["CharacterGun0"], 1);
    EXPECT_EQ(run.Saved()["CharacterGun1"], 1);
}

TEST_F(ShippedEconomyTest, AdvertSettingsInAScriptAreCheckedBeforeTheRun) {
    const std::filesystem::path script = folder.path() / "bad.json";
    // "yes" is a string where a boolean is needed. The bad step is the first in the list, and the
    // message counts from 1.
    std::ofstream(script) << R"({"steps": [{"at": 1, "ads": {"rewardedAvailable": "yes"}}]})";
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"sim", "--script", script.string(), "--seconds", "1"}, out, err), 2);
    EXPECT_NE(err.str().find("step 1: ads: \"rewardedAvailable\" should be true or false"), std::string::npos)
        << err.str();
}

}  // namespace
