// The reward track and the free gift, through whole won levels of the level-flow scene.
#include <gtest/gtest.h>

#include <ostream>

#include <set>

#include "ads/RewardedAds.h"
#include "ai/AIController.h"
#include "level/LevelRun.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/RewardHandler.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Plays levels of the level-flow scene to a win and checks how the reward bar, its label, the gun
// unlocks and the gift panel behave over time. The fixture saves how many levels were won, loads
// the scene, hangs its own widgets on the RewardHandler instance and runs a frame. Win then brings
// the level to its end through the hub, and the tests let frames or real seconds pass until the
// delayed effects are due.
class RewardTrackTest : public ::testing::Test {
protected:
    // Levels won before this run: below 4 that is also the level index played.
    void Load(int won) {
        // Saved before the scene loads, because the level to play depends on this count.
        run.Save("LevelCount", won);
        run.Load();
        Wire();
        run.Frame();
    }
    GameObject& Make(const std::string& name, bool active = true) {
        GameObject& made = run.engine().CreateObject(name, &run.At("Canvas").transform());
        made.SetActive(active);
        return made;
    }
    void Wire() {
        RewardHandler& track = rewards();
        slider = &Make("Track").AddComponent<engine::Slider>();
        // The expected values run up to 100, so the bar's range has to as well; its value can then
        // be read as a percentage.
        slider->SetMaxValue(100);
        track.UISlider = slider;
        track.unlocktext = &Make("TrackLabel").AddComponent<engine::Text>();
        track.NewUnlock = &Make("NewUnlock", false);
        track.NewParticle = &Make("NewParticle", false);
        track.FreeRewards = &Make("Gift", false);
        track.Giftbox = &Make("Giftbox");
        track.RewardUnlock = &Make("RewardUnlock", false);
        track.CloseButton = &Make("GiftClose", false);
        track.RewardImage = &Make("RewardImage").AddComponent<engine::Image>();
        // Gun ids in the order the track gives them: the first full bar unlocks the first entry,
        // gun 2.
        track.UnlockedID = {2, 3, 4, 5};
    }
    // The order matters: the level starts and runs a frame before the enemies die, and the task is
    // collected and another frame run before completion is reported. A test may already have
    // called Started itself to look at the bar before the win.
    void Win() {
        GameHandler& hub = run.hub();
        hub.Started();
        run.Frame();
        for (AIController* enemy : run.engine().FindObjectsOfType<AIController>()) enemy->Die({0, 0, 1});
        hub.TaskCollect();
        run.Frame();
        hub.MissionCompleted();
    }
    // Dereferences the static instance without a check, so it may be used only once the scene is
    // loaded.
    RewardHandler& rewards() { return *RewardHandler::Instance.get(); }
    std::string label() { return rewards().unlocktext->text(); }
    bool Shown(const engine::Ref<GameObject>& object) { return object->activeInHierarchy(); }

    LevelRun run;
    engine::Slider* slider = nullptr;
};

// The start and target are bar values out of 100, while the labels count what is left: a bar at 75
// reads "25 %".
struct TrackCase {
    const char* name;
    int won;
    float start;
    float target;
    const char* before;
    const char* after;
    bool unlocks;
};

void PrintTo(const TrackCase& c, std::ostream* out) { *out << c.name; }

class TrackFillTest : public RewardTrackTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackFillTest, TheBarFillsFromItsStartToItsTargetOnceTheLevelIsWon) {
    const TrackCase& step = GetParam();
    Load(step.won);
    run.hub().Started();
    run.Frame();
    EXPECT_EQ(slider->value(), step.start);
    EXPECT_EQ(rewards().TargetValue, step.target);
    EXPECT_EQ(label(), step.before);
    Win();
    run.RealSeconds(2.5);  // 50 steps of 0.025 s of game time, slowed to 0.75 after a second
    EXPECT_EQ(slider->value(), step.target);
    EXPECT_EQ(label(), step.after);
    // The repeating call has to end by itself once the target is reached.
    EXPECT_FALSE(rewards().IsInvoking("SliderLerp"));
    EXPECT_EQ(Shown(rewards().NewUnlock), step.unlocks);
    EXPECT_EQ(run.Saved("CharacterGun2"), step.unlocks ? 1 : 0);
    EXPECT_EQ(run.Saved("SelectedGunIndex"), step.unlocks ? 2 : 0);
}

// Three levels fill the first gun's bar, by 50, 25 and 25; the fourth begins again at 0 for the
// next gun.
INSTANTIATE_TEST_SUITE_P(
    Levels, TrackFillTest,
    ::testing::Values(TrackCase{"Level1", 0, 0, 50, "100 % TO UNLOCK M416 GUN", "50 % TO UNLOCK M416 GUN", false},
                      TrackCase{"Level2", 1, 50, 75, "50 % TO UNLOCK M416 GUN", "25 % TO UNLOCK M416 GUN", false},
                      TrackCase{"Level3", 2, 75, 100, "25 % TO UNLOCK M416 GUN", "M416 GUN UNLOCKED !", true},
                      TrackCase{"Level4", 3, 0, 50, "100 % TO UNLOCK AK56 GUN", "50 % TO UNLOCK AK56 GUN", false}),
    [](const ::testing::TestParamInfo<TrackCase>& named) { return std::string(named.param.name); });

TEST_F(RewardTrackTest, LevelThreeCountsDownOneStepEveryFortiethOfASecond) {
    Load(2);
    Win();
    run.Frames(2);
    const float early = slider->value();
    EXPECT_GT(early, 75);
    EXPECT_LT(early, 80);
    // The cast drops the fraction: a bar at 76.5 has 23.5 left and the label says 23.
    EXPECT_EQ(label(), std::to_string(int(100 - early)) + " % TO UNLOCK M416 GUN");
}

TEST_F(RewardTrackTest, FromLevelThirteenTheBarIsHidden) {
    run.Save("LastLevelStatus", 0);
    run.Save("ReplayCount", 9);
    run.Save("LastPlayedLevel", 5);
    Load(4);
    // Four levels won and a replay count of 9 make level 13. This is asserted first, since the
    // checks below mean nothing on a lower level.
    ASSERT_EQ(run.hub().LevelNo, 13);
    run.hub().Started();
    run.Frame();
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_TRUE(rewards().GUnName.empty());
}

TEST_F(RewardTrackTest, TheGiftPanelComesOnGiftLevelsThenItsCloseControl) {
    Load(3);
    Win();
    // Brackets the delay: the panel is still hidden 1.2 real seconds after the win and shown by
    // 1.3.
    run.RealSeconds(1.2);
    EXPECT_FALSE(Shown(rewards().FreeRewards));
    run.RealSeconds(0.1);
    EXPECT_TRUE(Shown(rewards().FreeRewards));
    EXPECT_FALSE(Shown(rewards().CloseButton));
    run.RealSeconds(2.5);
    EXPECT_TRUE(Shown(rewards().CloseButton));
}

TEST_F(RewardTrackTest, AWatchedGiftVideoUnlocksAndWearsALockedSkinNeverTheSameTwice) {
    // Three owned skins leave four to draw, as many as the gifts below, so the list of skins left
    // must end up empty.
    for (int skin : {0, 1, 2}) run.Save("CharacterSkin" + std::to_string(skin), 1);
    Load(3);
    Win();
    run.RealSeconds(1.5);
    std::set<int> drawn;
    for (int gift = 0; gift < 4; ++gift) {
        // No video plays; the event that reports a closed gift video is raised directly.
        ORVANE::Ads::RewardedAds::OnRewardedAdClosed().Raise(ORVANE::Ads::RewardedAds::Type::OpenGift);
        run.RealSeconds(0.45);
        EXPECT_EQ(drawn.size(), size_t(gift));
        run.RealSeconds(0.1);
        const int skin = rewards().RewardID;
        EXPECT_GE(skin, 3);
        // insert reports false in second when the skin is already in the set, which is how a
        // repeat is caught.
        EXPECT_TRUE(drawn.insert(skin).second) << "skin " << skin << " drawn twice";
        EXPECT_EQ(run.Saved("CharacterSkin" + std::to_string(skin)), 1);
        EXPECT_EQ(run.Saved("SelectedSkinIndex"), skin);
    }
    EXPECT_FALSE(Shown(rewards().Giftbox));
    EXPECT_TRUE(Shown(rewards().RewardUnlock));
    EXPECT_TRUE(rewards().SkinID.empty());
}

TEST_F(RewardTrackTest, NoGiftOnceEverySkinIsUnlocked) {
    for (int skin = 0; skin < RewardHandler::kSkinCount; ++skin) run.Save("CharacterSkin" + std::to_string(skin), 1);
    Load(3);
    Win();
    // The same level shows its gift panel within 1.3 seconds when skins are left, so four seconds
    // are ample to see that none comes.
    run.RealSeconds(4);
    EXPECT_FALSE(Shown(rewards().FreeRewards));
    EXPECT_FALSE(rewards().ShowRewards);
}

TEST_F(RewardTrackTest, ATrackGunTheShopDoesNotHaveIsNotSaved) {
    Load(2);
    // Replaced after Load, because Wire fills the list. The bar becomes full on this level, so the
    // unlock of gun 9 is really attempted.
    rewards().UnlockedID = {9};
    Win();
    run.RealSeconds(2.5);
    EXPECT_FALSE(run.HasSaved("CharacterGun9"));
    EXPECT_EQ(run.Saved("SelectedGunIndex"), 0);
}

}  // namespace
