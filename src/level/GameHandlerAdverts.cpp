// Closed adverts: the rewards of the rewarded videos, and the reload after every interstitial.
#include "level/CoinCount.h"
#include "level/GameHandler.h"
#include "progression/RewardHandler.h"

using ORVANE::Ads::InterstitialAds;
using ORVANE::Ads::RewardedAds;

namespace {
constexpr int32_t kWatchAndEarnCoins = 150;
constexpr int32_t kNothingEarnedCoins = 75;  // the extra reward when the level earned nothing
}  // namespace

// The events are class-level and outlive the scene; handlers reach the hub through its id, so
// a raise can never reach a hub that is gone.
void GameHandler::OnEnable() {
    engine::Ref<GameHandler> self = this;
    rewardedClosed_ = RewardedAds::OnRewardedAdClosed().Subscribe([self](RewardedAds::Type type) {
        if (GameHandler* hub = self.get()) hub->RewardedAds_OnRewardedAdClosed(type);
    });
    interstitialClosed_ = InterstitialAds::OnInterstitialAdClosed().Subscribe([self](InterstitialAds::Type type) {
        if (GameHandler* hub = self.get()) hub->InterstitialAds_OnInterstitialAdClosed(type);
    });
}

void GameHandler::OnDisable() {
    RewardedAds::OnRewardedAdClosed().Unsubscribe(rewardedClosed_);
    InterstitialAds::OnInterstitialAdClosed().Unsubscribe(interstitialClosed_);
}

void GameHandler::RewardedAds_OnRewardedAdClosed(RewardedAds::Type obj) {
    switch (obj) {
        case RewardedAds::Type::WatchAndEarn:
            ADDStack = kWatchAndEarnCoins;
            StackAdded = 0;
            Bonus = true;
            break;
        case RewardedAds::Type::ExtraRewards:
            Doubled = true;
            ADDStack = LiveCount > 0 ? CoinCount::TwiceAsPayout(LiveCount) : kNothingEarnedCoins;
            StackAdded = 0;
            break;
        case RewardedAds::Type::OpenGift:
            if (RewardHandler* rewards = RewardHandler::Instance.get()) rewards->GiveRewards();
            break;
        default:  // Revive, and values outside the table, pay nothing
            break;
    }
}

void GameHandler::InterstitialAds_OnInterstitialAdClosed(InterstitialAds::Type) { Restart(); }
