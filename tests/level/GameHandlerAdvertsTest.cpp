// What the level hub does when an advert closes, and the coin icons its payouts send flying.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>

#include "ads/InterstitialAds.h"
#include "ads/RewardedAds.h"
#include "level/CoinCount.h"
#include "level/LevelRun.h"
#include "level/UIPosition.h"
#include "platform/ui/Text.h"

namespace {

using level_testing::LevelRun;
using ORVANE::Ads::InterstitialAds;
using ORVANE::Ads::RewardedAds;

// Loads a level with 1000 coins in the store. Tests raise the closed events of the advert classes,
// or set the hub's payout fields themselves, then run frames and compare the saved balance, the
// icons on the canvas and the number of scene loads.
class AdvertRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before Load so that the level starts with this balance.
        run.Save("TotalCoins", 1000);
        run.Load();
        run.Frame();
    }
    GameHandler& hub() { return run.hub(); }
    // Coins earned in the run the way the game earns them: icons that credit as they appear.
    void Earn(int coins) {
        // Credits made before the start do not count as earned, so this has to come before the
        // loop.
        hub().Started();
        // Each call credits 25, so 100 coins take four calls; a remainder below 25 would be
        // dropped.
        for (int i = 0; i < coins / 25; ++i) hub().UpdateScore();
    }
    // Counts the icons on the canvas at this moment. Those that have reached the counter are gone,
    // so this is not a total of all icons made.
    int Icons() {
        int count = 0;
        for (engine::Transform* child : run.At("Canvas").transform().children()) {
            count += child->gameObject().name() == "Coin(Clone)";
        }
        return count;
    }
    LevelRun run;
};

// One advert payout: coins earned beforehand, the advert's type, the total it should pay, and
// whether the claim button is still shown afterwards.
struct PayoutCase {
    const char* name;
    int earned;
    RewardedAds::Type advert;
    int coins;
    bool claimStays;
};

// Makes GoogleTest name the row in its output.
void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }

class PayoutTest : public AdvertRewardsTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutTest, AClosedRewardedAdvertPaysItsIconsOneEveryTenthOfASecond) {
    const PayoutCase& payout = GetParam();
    Earn(payout.earned);
    // Read after Earn, because earning raises the saved balance too.
    const int before = run.Saved("TotalCoins");
    RewardedAds::OnRewardedAdClosed().Raise(payout.advert);
    run.Frame();  // the request is seen and the first icon made
    EXPECT_EQ(Icons(), 1);
    run.RealSeconds(0.1);
    EXPECT_EQ(Icons(), 2);
    // Long enough for the largest payout: 200 coins are 8 icons, the last made 0.7 seconds after
    // the first.
    run.RealSeconds(1.5);
    EXPECT_EQ(run.Saved("TotalCoins") - before, payout.coins);
    EXPECT_EQ(hub().StackAdded, payout.coins);
    EXPECT_EQ(run.Active("Canvas/ClaimButton"), payout.claimStays);
    // The repeating call that makes the icons must have stopped by itself.
    EXPECT_FALSE(hub().IsInvoking());
}

// Extra rewards pay twice what was earned, 2 * 100 = 200, or 75 when that is nothing, and take the
// claim button away. Watch-and-earn pays 150 and leaves the button.
INSTANTIATE_TEST_SUITE_P(
    Adverts, PayoutTest,
    ::testing::Values(PayoutCase{"ExtraRewardsDoubleTheEarnings", 100, RewardedAds::Type::ExtraRewards, 200, false},
                      PayoutCase{"ExtraRewardsWithNothingEarned", 0, RewardedAds::Type::ExtraRewards, 75, false},
                      PayoutCase{"WatchAndEarn", 0, RewardedAds::Type::WatchAndEarn, 150, true}),
    [](const ::testing::TestParamInfo<PayoutCase>& named) { return std::string(named.param.name); });

TEST_F(AdvertRewardsTest, ReviveAndUnknownTypesPayNothing) {
    RewardedAds::OnRewardedAdClosed().Raise(RewardedAds::Type::Revive);
    RewardedAds::OnRewardedAdClosed().Raise(RewardedAds::Type(9));
    run.RealSeconds(1);
    EXPECT_EQ(run.Saved("TotalCoins"), 1000);
    EXPECT_FALSE(hub().Doubled || hub().Bonus);
}

TEST_F(AdvertRewardsTest, AReloadMidPayoutKeepsTheCoinsShownAndPaysNoMore) {
    RewardedAds::OnRewardedAdClosed().Raise(RewardedAds::Type::WatchAndEarn);
    // Stops partway: 150 coins are 6 icons made over half a second, so some have been credited and
    // some are still to come.
    run.RealSeconds(0.25);
    hub().Restart();
    run.Frame();  // the reload happens at the end of this frame
    const int kept = run.Saved("TotalCoins");
    EXPECT_GT(kept, 1000);
    EXPECT_LT(kept, 1150);
    // Time enough for the rest of the payout, had its schedule survived the reload.
    run.RealSeconds(2);
    EXPECT_EQ(run.Saved("TotalCoins"), kept);
}

TEST_F(AdvertRewardsTest, AfterReloadsOnlyTheCurrentHubHandlesEachClosedAdvert) {
    // The baseline with a single hub loaded. It would grow with each reload if the old hubs stayed
    // subscribed.
    const size_t listeners = RewardedAds::OnRewardedAdClosed().handlerCount();
    for (int reload = 0; reload < 3; ++reload) {
        hub().Restart();
        run.Frame();
    }
    EXPECT_EQ(RewardedAds::OnRewardedAdClosed().handlerCount(), listeners);
    EXPECT_EQ(InterstitialAds::OnInterstitialAdClosed().handlerCount(), listeners);
    const int before = run.Saved("TotalCoins");
    RewardedAds::OnRewardedAdClosed().Raise(RewardedAds::Type::WatchAndEarn);
    run.RealSeconds(1.5);
    // A leftover hub would answer the same advert and pay a second time.
    EXPECT_EQ(run.Saved("TotalCoins") - before, 150);
}

TEST_F(AdvertRewardsTest, EveryClosedInterstitialReloadsTheLevel) {
    for (InterstitialAds::Type type :
         {InterstitialAds::Type::Home, InterstitialAds::Type::Restart, InterstitialAds::Type::Next}) {
        const uint64_t loads = run.engine().sceneLoadCount();
        InterstitialAds::OnInterstitialAdClosed().Raise(type);
        run.Frame();
        // Exactly one load per advert, within the frame after it closes.
        EXPECT_EQ(run.engine().sceneLoadCount(), loads + 1);
    }
}

TEST_F(AdvertRewardsTest, CoinIconsCreditOnTheirFirstFrameThenFlyToTheCounterAndGo) {
    // Setting the two fields by hand requests a payout of 25, which is a single icon.
    hub().ADDStack = 25;
    hub().Bonus = true;
    run.Frame();
    ASSERT_EQ(Icons(), 1);
    // The frame that makes the icon does not pay; the credit comes with the icon's own first
    // frame, the next one.
    EXPECT_EQ(run.Saved("TotalCoins"), 1000);
    run.Frame();
    EXPECT_EQ(run.Saved("TotalCoins"), 1025);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/CoinCounter/Balance").text(), "1025");
    run.RealSeconds(1);
    EXPECT_EQ(Icons(), 1);  // still on its way
    run.RealSeconds(1.5);
    EXPECT_EQ(Icons(), 0);
    // Reaching the counter must not credit the coin again.
    EXPECT_EQ(run.Saved("TotalCoins"), 1025);
}

TEST_F(AdvertRewardsTest, AnIconWithNoCounterCreditsAndStaysPut) {
    // Emptied before the icon exists, so the icon has no target to fly to from the start.
    hub().TargetImage.reset();
    engine::GameObject& icon = run.engine().Instantiate(*run.hub().UIImage, &run.At("Canvas").transform());
    icon.transform().SetPosition({5, 6, 0});
    run.Frames(30);
    EXPECT_EQ(run.Saved("TotalCoins"), 1025);
    EXPECT_EQ(icon.transform().position(), (engine::Vector3{5, 6, 0}));
}

TEST_F(AdvertRewardsTest, TheMoreWeaponsToastIsShownOnceWhilePressedTwice) {
    hub().MoreWeapon();
    run.Frame();
    hub().MoreWeapon();
    run.Frame();
    int toasts = 0;
    // Toasts are root objects, so the canvas is not searched.
    for (engine::Transform* root : run.engine().rootObjects()) toasts += root->gameObject().name() == "Message(Clone)";
    EXPECT_EQ(toasts, 1);
    run.RealSeconds(2.1);
    EXPECT_EQ(run.engine().FindObjectByName("Message(Clone)"), nullptr);
}

// Balances near the 32-bit limit are held there rather than wrapping negative.
TEST_F(AdvertRewardsTest, CoinTotalsStopAtTheLimit) {
    run.Save("TotalCoins", INT32_MAX - 10);
    run.Frame();
    hub().Started();
    // Adds 25 to a balance only 10 below the limit, so a plain sum would overflow; the same goes
    // for LiveCount, 5 below it, further down.
    hub().UpdateScore();
    EXPECT_EQ(run.Saved("TotalCoins"), INT32_MAX);
    hub().LiveCount = INT32_MAX - 5;
    hub().UpdateScore();
    EXPECT_EQ(hub().LiveCount, INT32_MAX);
    // Twice a LiveCount of INT32_MAX does not fit in 32 bits, so the payout is capped.
    RewardedAds::OnRewardedAdClosed().Raise(RewardedAds::Type::ExtraRewards);
    EXPECT_EQ(hub().ADDStack, CoinCount::kLargestPayout);
    // The cap has to be a whole number of 25-coin icons for the payout to add up exactly.
    EXPECT_EQ(hub().ADDStack % 25, 0);
    EXPECT_EQ(run.Saved("TotalCoins"), INT32_MAX);
}

}  // namespace
