// Coins as the level hub handles them: crediting, the level-end payouts its frame update starts,
// and the confetti of the won panel.
#include <gtest/gtest.h>

#include "level/LevelRun.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Starts with 100 coins in the store and drives the hub directly, without any advert events, so
// that the crediting and the payout steps are seen on their own.
class CoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Save("TotalCoins", 100);
        run.Load();
        run.Frame();
    }
    GameHandler& hub() { return run.hub(); }
    int CoinIcons() {
        int count = 0;
        for (engine::Transform* child : run.At("Canvas").transform().children()) {
            count += child->gameObject().name() == "Coin(Clone)";
        }
        return count;
    }
    // The order matters: a win is refused while enemies or the objective remain, so both are
    // cleared, and a frame lets the hub notice, before the mission is reported complete.
    void Win() {
        hub().Started();
        run.Frame();
        run.KillEnemies();
        hub().TaskCollect();
        run.Frame();
        hub().MissionCompleted();
    }

    LevelRun run;
};

TEST_F(CoinsTest, BalanceIsMirroredFromTheStoreEveryFrame) {
    EXPECT_EQ(hub().TotalCount, 100);
    // Changes the store behind the hub's back; TotalCount has to follow on the next frame.
    run.Save("TotalCoins", 480);
    run.Frame();
    EXPECT_EQ(hub().TotalCount, 480);
}

TEST_F(CoinsTest, CreditsCountAsEarnedOnlyOnceTheLevelHasStarted) {
    // Before the start the credit reaches the balance, 100 + 25 = 125, but not LiveCount.
    hub().UpdateScore();
    EXPECT_EQ(run.Saved("TotalCoins"), 125);
    EXPECT_EQ(hub().LiveCount, 0);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/CoinCounter/Balance").text(), "125");
    hub().Started();
    hub().UpdateScore();
    EXPECT_EQ(run.Saved("TotalCoins"), 150);
    EXPECT_EQ(hub().LiveCount, 25);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/LiveText").text(), "25");
}

TEST_F(CoinsTest, DoubledPayoutSpawnsAnIconEveryTenthAndEndsEveryScheduledCall) {
    // An unrelated call, first due in 5 seconds and so still pending when the payout ends.
    // IsInvoking() being false at the end shows that the payout cancelled this call as well as its
    // own.
    hub().InvokeRepeating("IntoBtnHighlight", 5, 3);
    // 75 coins are three icons, made at about 0, 0.1 and 0.2 seconds.
    hub().ADDStack = 75;
    hub().StackAdded = 0;
    hub().Doubled = true;
    run.Frame();  // the first step runs on the frame the request is seen
    EXPECT_FALSE(hub().Doubled);
    EXPECT_EQ(CoinIcons(), 1);
    run.RealSeconds(0.12);
    EXPECT_EQ(CoinIcons(), 2);
    run.RealSeconds(0.3);
    EXPECT_EQ(CoinIcons(), 3);
    EXPECT_EQ(hub().StackAdded, 75);
    EXPECT_FALSE(run.Active("Canvas/ClaimButton"));
    EXPECT_FALSE(hub().IsInvoking());
}

TEST_F(CoinsTest, BonusPayoutKeepsTheClaimButton) {
    hub().ADDStack = 150;
    hub().Bonus = true;
    // All 150 / 25 = 6 icons are made in the first half second, and none has yet finished its
    // flight when they are counted.
    run.RealSeconds(1);
    EXPECT_EQ(CoinIcons(), 6);
    EXPECT_TRUE(run.Active("Canvas/ClaimButton"));
    EXPECT_FALSE(hub().IsInvoking("AddBonus"));
}

TEST_F(CoinsTest, ConfettiBurstsOnTheFirstFrameOfTheWonPanelThenAtRandomGaps) {
    Win();
    engine::Transform& holder = run.At("Player/Holder").transform();
    // The holder already has children, so the confetti is recognised by the rise in the count and
    // found at this index, after them.
    const int guns = holder.childCount();
    run.Frame();
    ASSERT_EQ(holder.childCount(), guns + 1);
    const engine::Vector3 place = holder.GetChild(guns)->localPosition();
    EXPECT_GE(place.x, -2);
    EXPECT_LE(place.x, 2);
    EXPECT_GE(place.y, 0);
    EXPECT_LE(place.y, 1.5f);
    EXPECT_EQ(place.z, 0);
    EXPECT_GE(hub().Delaytime, 0.25f);
    EXPECT_LE(hub().Delaytime, 1.5f);
    // Longer than the longest gap of 1.5 seconds, so at least one more burst must have come.
    run.RealSeconds(1.6);
    EXPECT_GT(holder.childCount(), guns + 1);
}

TEST_F(CoinsTest, NoConfettiForALoss) {
    hub().Started();
    run.Frame();
    hub().PlayerDeath();
    run.Frames(10);
    // Three children are what the holder has without confetti.
    EXPECT_EQ(run.At("Player/Holder").transform().childCount(), 3);
}

}  // namespace
