#pragma once
#include <atomic>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/scene/EnumNames.h"

namespace ORVANE::Ads {

// Rewarded videos. A request is shown only with the network and a video available; otherwise
// nothing happens. The closed event is raised on the frame after the SDK reports the close,
// and only when the reward was reported too: a video closed early pays nothing, and a reward
// reported after its close waits for the next close.
class RewardedAds : public engine::Component {
    ENGINE_TYPE(RewardedAds, engine::Component)
public:
    enum class Type { WatchAndEarn = 0, ExtraRewards = 1, Revive = 2, OpenGift = 3 };

    // Raised on the main thread with the type of the latest request. Starts with one handler
    // that does nothing; handlers may be added and removed from any thread.
    static engine::ConcurrentEvent<Type>& OnRewardedAdClosed();

    // `type` in scene files; the engine's type() takes the plain name.
    Type type_ = Type::WatchAndEarn;    // the type of the latest request
    std::atomic<bool> isClosed{false};  // the SDK reported a close since the last frame
    std::atomic<bool> isReward{false};  // the SDK reported the reward; kept until a close takes it

    void ShowRewarded(Type type);
    void RewardAdClosed();

    // Advertising SDK callbacks; they only set flags and may come from any thread.
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() { isClosed = true; }
    void RewardedVideoAvailabilityChangedEvent(bool) {}
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement&) { isReward = true; }
    void RewardedVideoAdShowFailedEvent(const engine::AdError&) {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::AdSdk* sdk_ = nullptr;  // kept while subscribed
    engine::ConcurrentEvent<>::Subscription opened_, closed_;
    engine::ConcurrentEvent<bool>::Subscription availability_;
    engine::ConcurrentEvent<engine::AdPlacement>::Subscription rewarded_;
    engine::ConcurrentEvent<engine::AdError>::Subscription showFailed_;
};

}  // namespace ORVANE::Ads

ENGINE_ENUM_NAMES(ORVANE::Ads::RewardedAds::Type, "WatchAndEarn", "ExtraRewards", "Revive", "OpenGift");
