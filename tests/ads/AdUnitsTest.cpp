// The advert facade and its three units over the stand-in SDK: what each request leads to, and
// that SDK callbacks only ever set flags that the units act on in their own frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdViewer.h"
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/RewardedAds.h"
#include "foundation/GameSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioListener.h"

namespace ORVANE::Ads {
namespace {

using engine::AdSdk;
using engine::AdSdkBehaviour;
using engine::AudioListener;
using IType = InterstitialAds::Type;
using RType = RewardedAds::Type;

// Runs the three units on one carrier object over an SDK set to take half a second to load and one
// second to play. Each close event is recorded by type, so a test makes a request, runs frames and
// compares the lists.
class AdUnitsTest : public ::testing::Test {
protected:
    AdUnitsTest() : sdk(engine.Service<AdSdk>()) {
        AdSdkBehaviour behaviour;
        behaviour.loadSeconds = 0.5f;
        behaviour.playSeconds = 1;
        sdk.SetBehaviour(behaviour);
        engine::GameObject& carrier = engine.CreateObject("Ads");
        manager = &carrier.AddComponent<AdManager>();
        carrier.AddComponent<BannerAds>();
        interstitial = &carrier.AddComponent<InterstitialAds>();
        rewarded = &carrier.AddComponent<RewardedAds>();
        // These events are reached through static functions and do not belong to the fixture,
        // while the handlers hold this; the destructor must unsubscribe both, or a later close
        // could call into a dead object.
        interstitialClosed =
            InterstitialAds::OnInterstitialAdClosed().Subscribe([this](IType type) { interstitials.push_back(type); });
        rewardedClosed = RewardedAds::OnRewardedAdClosed().Subscribe([this](RType type) { rewards.push_back(type); });
        AudioListener::SetPause(false);
        engine.Step();  // the facade's first frame
    }
    ~AdUnitsTest() override {
        InterstitialAds::OnInterstitialAdClosed().Unsubscribe(interstitialClosed);
        RewardedAds::OnRewardedAdClosed().Unsubscribe(rewardedClosed);
        AudioListener::SetPause(false);
    }
    // Edits a copy of the current behaviour, so settings not touched stay as they are. The
    // parameter is a plain function pointer, which accepts only lambdas without captures.
    void Change(void (*edit)(AdSdkBehaviour&)) {
        AdSdkBehaviour behaviour = sdk.behaviour();
        edit(behaviour);
        sdk.SetBehaviour(behaviour);
    }
    // Thirty frames make a second, and adding 0.5 rounds to the nearest: 0.5 seconds gives
    // int(15.5), which is 15 frames, and 1.5 gives 45.
    void Seconds(double seconds) { engine.RunFrames(int(seconds * 30 + 0.5)); }
    void LoadAnInterstitial() {
        manager->ShowInterstitialAd(IType::Home);  // nothing ready yet: starts a load
        Seconds(0.5);
        // The request above also reported a close at once, which must not show up in the test's
        // own expectations.
        interstitials.clear();
        ASSERT_TRUE(sdk.IsInterstitialReady());
    }

    // Declared before sdk because members are initialised in this order and sdk refers to a
    // service of the engine.
    engine::Engine engine;
    AdSdk& sdk;
    AdManager* manager = nullptr;
    InterstitialAds* interstitial = nullptr;
    RewardedAds* rewarded = nullptr;
    std::vector<IType> interstitials;
    std::vector<RType> rewards;
    engine::ConcurrentEvent<IType>::Subscription interstitialClosed;
    engine::ConcurrentEvent<RType>::Subscription rewardedClosed;
};

// The constructor ran a single frame, so the half-second load is still under way at the first
// banner check. After the hide no frames run, so the banner can only be back because the request
// itself showed it.
TEST_F(AdUnitsTest, TheFacadeStartsTheSdkForEachKindAndShowsTheBannerOnceLoaded) {
    EXPECT_EQ(sdk.validations(), 1);
    EXPECT_TRUE(sdk.trackingNetworkState());
    const auto inits = sdk.initialisations();
    ASSERT_EQ(inits.size(), 3u);
    EXPECT_EQ(inits[0].unit, engine::AdUnit::RewardedVideo);
    EXPECT_EQ(inits[1].unit, engine::AdUnit::Banner);
    EXPECT_EQ(inits[2].unit, engine::AdUnit::Interstitial);
    for (const auto& init : inits) EXPECT_EQ(init.appKey, Utilities::GameSettings::Instance().adSdkAppKey);
    EXPECT_FALSE(sdk.bannerShown());
    Seconds(0.5);
    EXPECT_TRUE(sdk.bannerShown());
    manager->HideBannerAd();
    EXPECT_FALSE(sdk.bannerShown());
    manager->ShowBannerAd();  // already loaded: shown at once, no new load
    EXPECT_TRUE(sdk.bannerShown());
}

TEST_F(AdUnitsTest, AFailedBannerLoadIsNotTriedAgain) {
    Seconds(0.5);  // the facade's own banner is in
    engine::GameObject& other = engine.CreateObject("Other");
    BannerAds& banner = other.AddComponent<BannerAds>();
    Change([](AdSdkBehaviour& b) { b.loadFails = true; });
    int loads = 0;
    sdk.banner.loadFailed.Subscribe([&loads](const engine::AdError&) { ++loads; });
    banner.ShowBannerAd();
    Seconds(0.5);
    Change([](AdSdkBehaviour& b) { b.loadFails = false; });
    banner.ShowBannerAd();
    Seconds(1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(banner.isRequested);
}

// No frame runs between the request and the checks, so the close has to be reported inside the
// call itself.
TEST_F(AdUnitsTest, WithoutNetworkAnInterstitialRequestClosesAtOnceWithoutALoad) {
    Change([](AdSdkBehaviour& b) { b.network = false; });
    manager->ShowInterstitialAd(IType::Restart);
    EXPECT_EQ(interstitials, std::vector<IType>{IType::Restart});
    EXPECT_FALSE(interstitial->isRequested);
}

// Both requests report their own type at once, in order. The second comes while the first load is
// still running and must not start another, so ready is raised once within the half second.
TEST_F(AdUnitsTest, WithNothingReadyTheGameGoesOnAndOneLoadIsStartedForNextTime) {
    int loads = 0;
    sdk.interstitial.ready.Subscribe([&loads] { ++loads; });
    manager->ShowInterstitialAd(IType::Next);
    manager->ShowInterstitialAd(IType::Home);
    EXPECT_EQ(interstitials, (std::vector<IType>{IType::Next, IType::Home}));
    EXPECT_FALSE(AudioListener::pause());
    Seconds(0.5);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(interstitial->isRequested);
    EXPECT_TRUE(sdk.IsInterstitialReady());
}

TEST_F(AdUnitsTest, AShownInterstitialHoldsTheSoundAndClosesOnTheFrameAfterTheSdkSaysSo) {
    LoadAnInterstitial();
    manager->ShowInterstitialAd(IType::Restart);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(interstitials.empty());
    Seconds(1);  // the advert closes at the start of this last frame; the unit reports it in the same frame
    EXPECT_EQ(interstitials, std::vector<IType>{IType::Restart});
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AdUnitsTest, TwoRequestsBeforeACloseReportTheLaterType) {
    LoadAnInterstitial();
    manager->ShowInterstitialAd(IType::Home);
    manager->ShowInterstitialAd(IType::Next);  // the first one is playing: nothing is ready
    Seconds(1);
    // The second request reports Next at once, as nothing is ready, and also replaces the
    // remembered type, so the close of the first advert reports Next instead of Home.
    EXPECT_EQ(interstitials, (std::vector<IType>{IType::Next, IType::Next}));

    // A refused video request reports nothing itself but still replaces the type, so the one
    // playing pays ExtraRewards.
    manager->ShowRewardedAd(RType::WatchAndEarn);
    manager->ShowRewardedAd(RType::ExtraRewards);
    Seconds(1);
    EXPECT_EQ(rewards, std::vector<RType>{RType::ExtraRewards});
}

TEST_F(AdUnitsTest, AWatchedVideoPaysItsTypeOnceAndGivesTheSoundBack) {
    manager->ShowRewardedAd(RType::OpenGift);
    EXPECT_TRUE(AudioListener::pause());
    Seconds(1);
    EXPECT_EQ(rewards, std::vector<RType>{RType::OpenGift});
    EXPECT_FALSE(AudioListener::pause());
    Seconds(1);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdUnitsTest, NoVideoWithoutNetworkOrWithoutOneAvailable) {
    Change([](AdSdkBehaviour& b) { b.network = false; });
    manager->ShowRewardedAd(RType::WatchAndEarn);
    Change([](AdSdkBehaviour& b) {
        b.network = true;
        b.rewardedAvailable = false;
    });
    manager->ShowRewardedAd(RType::WatchAndEarn);
    EXPECT_FALSE(sdk.showing());
    EXPECT_FALSE(AudioListener::pause());
    // Twice the playing time, so a video started by mistake would have closed and paid by now.
    Seconds(2);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdUnitsTest, AVideoClosedEarlyPaysNothingAndLeavesTheSoundRunning) {
    Change([](AdSdkBehaviour& b) { b.earlyClose = true; });
    manager->ShowRewardedAd(RType::ExtraRewards);
    Seconds(1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(rewarded->isReward);
}

// The first video closes before its reward arrives, so that close pays nothing and isReward stays
// set. The second is closed early and earns nothing itself, yet its close finds the flag and pays
// once, under the second request's type.
TEST_F(AdUnitsTest, ARewardReportedAFrameAfterItsCloseIsPaidWithTheNextClose) {
    Change([](AdSdkBehaviour& b) { b.reward = engine::RewardTiming::LaterFrame; });
    manager->ShowRewardedAd(RType::WatchAndEarn);
    Seconds(1.5);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(rewarded->isReward);
    Change([](AdSdkBehaviour& b) { b.earlyClose = true; });
    manager->ShowRewardedAd(RType::ExtraRewards);
    Seconds(1);
    EXPECT_EQ(rewards, std::vector<RType>{RType::ExtraRewards});
}

// Both callbacks only set flags, and both are in before the unit looks at them in its frame, so
// their order does not matter.
TEST_F(AdUnitsTest, ARewardReportedAfterItsCloseInTheSameDeliveryIsPaid) {
    Change([](AdSdkBehaviour& b) { b.reward = engine::RewardTiming::AfterClose; });
    manager->ShowRewardedAd(RType::WatchAndEarn);
    Seconds(1);
    EXPECT_EQ(rewards, std::vector<RType>{RType::WatchAndEarn});
}

TEST_F(AdUnitsTest, CallbacksOnTheSdksThreadAreHandledInTheFrame) {
    Change([](AdSdkBehaviour& b) { b.callbackThread = true; });
    LoadAnInterstitial();
    manager->ShowInterstitialAd(IType::Next);
    manager->ShowRewardedAd(RType::Revive);  // refused: an interstitial is playing
    Seconds(1);
    manager->ShowRewardedAd(RType::WatchAndEarn);
    Seconds(1);
    EXPECT_EQ(interstitials, std::vector<IType>{IType::Next});
    EXPECT_EQ(rewards, std::vector<RType>{RType::WatchAndEarn});
}

// A thread of its own raises close after close while the main thread runs frames: every close
// is turned into exactly one event, on the main thread.
TEST_F(AdUnitsTest, ClosesRaisedFromAnotherThreadWhileFramesRunAreEachHandledOnce) {
    constexpr int kCloses = 50;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> handled{0};
    std::atomic<bool> offThread{false};
    const auto counter = RewardedAds::OnRewardedAdClosed().Subscribe([&](RType) {
        offThread = offThread || std::this_thread::get_id() != main;
        ++handled;
    });
    std::atomic<bool> givenUp{false};
    std::thread network([&] {
        for (int i = 0; i < kCloses && !givenUp; ++i) {
            // The reward goes first because a close without one pays nothing and would never be
            // counted.
            sdk.rewardedVideo.rewarded.Raise({});
            // The loop below waits until handled exceeds i, so after close 0 it waits for a count
            // of 1. Without that, two closes could fall into one frame and be merged, as the
            // callbacks only set flags.
            sdk.rewardedVideo.closed.Raise();
            while (handled.load() <= i && !givenUp) std::this_thread::yield();
        }
    });
    // Frames run until every close is handled. On a loaded machine the other thread may wait a
    // long while for the processor, so the bound is generous wall time, not a frame count; it
    // only keeps a lost close from hanging the suite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (handled.load() < kCloses && std::chrono::steady_clock::now() < deadline) engine.Step();
    // Must come before join: if a close was lost, the other thread is still spinning on handled
    // and join would never return.
    givenUp = true;
    network.join();
    RewardedAds::OnRewardedAdClosed().Unsubscribe(counter);
    EXPECT_EQ(handled.load(), kCloses);
    EXPECT_FALSE(offThread.load());
}

// All three units sit on the manager's object, so destroying it must detach each of them. The
// rewarded event is compared with its earlier count and not with zero.
TEST_F(AdUnitsTest, UnitsThatAreGoneAreNoLongerCalled) {
    const size_t before = sdk.rewardedVideo.closed.handlerCount();
    engine.DestroyImmediate(manager->gameObject());
    EXPECT_EQ(sdk.rewardedVideo.closed.handlerCount(), before - 1);
    EXPECT_EQ(sdk.interstitial.closed.handlerCount(), 0u);
    EXPECT_EQ(sdk.banner.loaded.handlerCount(), 0u);
    sdk.rewardedVideo.closed.Raise();
    engine.Step();
}

TEST_F(AdUnitsTest, ViewersShowTheirConfiguredAdvert) {
    engine::GameObject& control = engine.CreateObject("Control");
    AdViewer& viewer = control.AddComponent<AdViewer>();
    LoadAnInterstitial();
    viewer.adType = AdTypes::Banner;
    viewer.ViewAd();
    // An interstitial is ready at this point, so nothing showing means the banner setting did not
    // start it.
    EXPECT_FALSE(sdk.showing());
    viewer.adType = AdTypes::Interstitial;
    viewer.interstitialAdType = IType::Restart;
    viewer.ViewAd();
    EXPECT_EQ(sdk.showing(), engine::AdUnit::Interstitial);
    Seconds(1);
    viewer.adType = AdTypes::Rewarded;
    viewer.rewardedAdType = RType::OpenGift;
    viewer.ViewAd();
    Seconds(1);
    EXPECT_EQ(interstitials, std::vector<IType>{IType::Restart});
    EXPECT_EQ(rewards, std::vector<RType>{RType::OpenGift});
}

TEST_F(AdUnitsTest, ThePauseNotificationReachesTheSdk) {
    // No frame runs in between, so the notification has to arrive within the call.
    engine.SendApplicationPause(true);
    EXPECT_TRUE(sdk.applicationPaused());
    engine.SendApplicationPause(false);
    EXPECT_FALSE(sdk.applicationPaused());
}

}  // namespace
}  // namespace ORVANE::Ads
