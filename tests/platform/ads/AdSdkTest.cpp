// The stand-in advertising SDK: answers come later, by real time, in the order a network gives
// them, and follow the behaviour set for it.
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace {

using engine::AdSdk;
using engine::AdSdkBehaviour;
using engine::RewardTiming;

class AdSdkTest : public ::testing::Test {
protected:
    AdSdkTest() : sdk(engine.Service<AdSdk>()) {
        AdSdkBehaviour behaviour;
        behaviour.loadSeconds = 0.5f;
        behaviour.playSeconds = 2;
        sdk.SetBehaviour(behaviour);
        Record(sdk.banner.loaded, "banner loaded");
        Record(sdk.banner.loadFailed, "banner load failed");
        Record(sdk.interstitial.ready, "interstitial ready");
        Record(sdk.interstitial.loadFailed, "interstitial load failed");
        Record(sdk.interstitial.opened, "interstitial opened");
        Record(sdk.interstitial.showSucceeded, "interstitial show succeeded");
        Record(sdk.interstitial.showFailed, "interstitial show failed");
        Record(sdk.interstitial.closed, "interstitial closed");
        Record(sdk.rewardedVideo.opened, "video opened");
        Record(sdk.rewardedVideo.closed, "video closed");
        Record(sdk.rewardedVideo.rewarded, "video rewarded");
        Record(sdk.rewardedVideo.showFailed, "video show failed");
        Record(sdk.rewardedVideo.availabilityChanged, "video availability changed");
    }
    template <class... Args>
    void Record(engine::ConcurrentEvent<Args...>& event, std::string what) {
        event.Subscribe([this, what](Args...) { heard.push_back(what + " @" + std::to_string(frame)); });
    }
    void Change(void (*edit)(AdSdkBehaviour&)) {
        AdSdkBehaviour behaviour = sdk.behaviour();
        edit(behaviour);
        sdk.SetBehaviour(behaviour);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            engine.Step();
        }
    }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    engine::Engine engine;
    AdSdk& sdk;
    int frame = 0;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(AdSdkTest, NothingIsAnsweredInsideTheCall) {
    sdk.LoadBanner(engine::BannerSize::Banner, engine::BannerPosition::Bottom);
    sdk.ShowRewardedVideo();
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"video opened @1"}));
}

TEST_F(AdSdkTest, ABannerIsShownOnlyOnceLoadedAndHidesAndShowsOnRequest) {
    sdk.DisplayBanner();
    EXPECT_FALSE(sdk.bannerShown());
    sdk.LoadBanner(engine::BannerSize::Banner, engine::BannerPosition::Bottom);
    Frames(15);  // half a second at 30 frames a second
    EXPECT_EQ(Take(), (Heard{"banner loaded @15"}));
    EXPECT_FALSE(sdk.bannerShown());
    sdk.DisplayBanner();
    EXPECT_TRUE(sdk.bannerShown());
    sdk.HideBanner();
    EXPECT_FALSE(sdk.bannerShown());
}

TEST_F(AdSdkTest, LoadsFailWithoutNetworkOrWhenToldTo) {
    Change([](AdSdkBehaviour& b) { b.network = false; });
    EXPECT_EQ(sdk.internetReachability(), engine::NetworkReachability::NotReachable);
    sdk.LoadInterstitial();
    Frames(15);
    Change([](AdSdkBehaviour& b) {
        b.network = true;
        b.loadFails = true;
    });
    sdk.LoadBanner(engine::BannerSize::Banner, engine::BannerPosition::Bottom);
    Frames(15);
    EXPECT_EQ(Take(), (Heard{"video availability changed @1", "interstitial load failed @15",
                             "video availability changed @16", "banner load failed @30"}));
    EXPECT_FALSE(sdk.IsInterstitialReady());
}

TEST_F(AdSdkTest, AnInterstitialPlaysForItsTimeAndIsUsedUpByTheShow) {
    sdk.ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"interstitial show failed @1"}));
    sdk.LoadInterstitial();
    Frames(15);
    EXPECT_TRUE(sdk.IsInterstitialReady());
    sdk.ShowInterstitial();
    EXPECT_EQ(sdk.showing(), engine::AdUnit::Interstitial);
    EXPECT_FALSE(sdk.IsInterstitialReady());
    Frames(60);
    EXPECT_EQ(Take(), (Heard{"interstitial ready @16", "interstitial opened @17", "interstitial show succeeded @17",
                             "interstitial closed @76"}));
    EXPECT_FALSE(sdk.showing());
}

struct RewardCase {
    const char* name;
    RewardTiming timing;
    bool earlyClose;
    Heard heard;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardTimingTest : public AdSdkTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTimingTest, TheRewardComesWhereTheBehaviourPutsIt) {
    AdSdkBehaviour behaviour = sdk.behaviour();
    behaviour.reward = GetParam().timing;
    behaviour.earlyClose = GetParam().earlyClose;
    sdk.SetBehaviour(behaviour);
    sdk.ShowRewardedVideo();
    EXPECT_EQ(sdk.showing(), engine::AdUnit::RewardedVideo);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    Frames(62);
    EXPECT_EQ(Take(), GetParam().heard);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Timings, RewardTimingTest,
    ::testing::Values(RewardCase{"BeforeClose",
                                 RewardTiming::BeforeClose,
                                 false,
                                 {"video opened @1", "video rewarded @60", "video closed @60"}},
                      RewardCase{"AfterClose",
                                 RewardTiming::AfterClose,
                                 false,
                                 {"video opened @1", "video closed @60", "video rewarded @60"}},
                      RewardCase{"LaterFrame",
                                 RewardTiming::LaterFrame,
                                 false,
                                 {"video opened @1", "video closed @60", "video rewarded @61"}},
                      RewardCase{
                          "EarlyClose", RewardTiming::BeforeClose, true, {"video opened @1", "video closed @30"}}),
    [](const ::testing::TestParamInfo<RewardCase>& named) { return std::string(named.param.name); });

TEST_F(AdSdkTest, NoVideoIsShownWhenNoneIsAvailable) {
    Change([](AdSdkBehaviour& b) { b.rewardedAvailable = false; });
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo();
    EXPECT_FALSE(sdk.showing());
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"video availability changed @1", "video show failed @1"}));
}

TEST_F(AdSdkTest, CallbacksCanComeFromTheSdksOwnThread) {
    Change([](AdSdkBehaviour& b) { b.callbackThread = true; });
    std::thread::id caller;
    sdk.rewardedVideo.opened.Subscribe([&caller] { caller = std::this_thread::get_id(); });
    sdk.ShowRewardedVideo();
    Frames(1);
    EXPECT_NE(caller, std::thread::id{});
    EXPECT_NE(caller, std::this_thread::get_id());
}

TEST_F(AdSdkTest, InitialisationsAndNotificationsAreKept) {
    EXPECT_TRUE(sdk.ValidateIntegration());
    sdk.ShouldTrackNetworkState(true);
    sdk.Init("key", engine::AdUnit::Banner);
    sdk.OnApplicationPause(true);
    EXPECT_EQ(sdk.validations(), 1);
    EXPECT_TRUE(sdk.trackingNetworkState());
    ASSERT_EQ(sdk.initialisations().size(), 1u);
    EXPECT_EQ(sdk.initialisations()[0].appKey, "key");
    EXPECT_TRUE(sdk.applicationPaused());
}

TEST(AdSdkBehaviourTest, SettingsApplyAllOrNothingAndNameTheBadKey) {
    AdSdkBehaviour behaviour;
    behaviour.Apply(nlohmann::json{{"network", false}, {"reward", "laterFrame"}, {"playSeconds", 0.5}});
    EXPECT_FALSE(behaviour.network);
    EXPECT_EQ(behaviour.reward, RewardTiming::LaterFrame);
    EXPECT_FLOAT_EQ(behaviour.playSeconds, 0.5f);
    const auto refused = [&](const nlohmann::json& settings, const std::string& expected) {
        const AdSdkBehaviour before = behaviour;
        try {
            behaviour.Apply(settings);
            ADD_FAILURE() << "accepted " << settings.dump();
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        EXPECT_EQ(behaviour.ToJson(), before.ToJson());
    };
    refused({{"network", true}, {"speed", 2}}, "\"speed\" is not an advert setting");
    refused({{"loadFails", 1}}, "\"loadFails\" should be true or false");
    refused({{"loadSeconds", -1}}, "\"loadSeconds\" should be a number of seconds");
    refused({{"reward", "sometimes"}}, "\"reward\" should be");
    refused(nlohmann::json::array(), "should be an object");
}

}  // namespace
