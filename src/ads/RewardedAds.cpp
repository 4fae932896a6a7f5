/*
 * Shows rewarded videos and announces a payout once both the close and the reward have been
 * reported. The callbacks set isClosed and isReward, and Update consumes them on the main thread.
 * A refused request raises no event, so a caller must not wait for one.
 */
#include "ads/RewardedAds.h"

#include "ads/AdAudio.h"
#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Ads {

using engine::AdError;
using engine::AdPlacement;

ENGINE_DEFINE_TYPE(RewardedAds, "ORVANE.Ads.RewardedAds") {
    type.Field("type", &RewardedAds::type_);
    type.Operation("ShowRewarded", &RewardedAds::ShowRewarded)
        .Operation("RewardAdClosed", &RewardedAds::RewardAdClosed)
        .Operation("RewardedVideoAdOpenedEvent", &RewardedAds::RewardedVideoAdOpenedEvent)
        .Operation("RewardedVideoAdClosedEvent", &RewardedAds::RewardedVideoAdClosedEvent)
        .Operation("RewardedVideoAvailabilityChangedEvent", &RewardedAds::RewardedVideoAvailabilityChangedEvent);
}

engine::ConcurrentEvent<RewardedAds::Type>& RewardedAds::OnRewardedAdClosed() {
    static engine::ConcurrentEvent<Type>& event = []() -> engine::ConcurrentEvent<Type>& {
        static engine::ConcurrentEvent<Type> made;
        made.Subscribe([](Type) {});
        return made;
    }();
    return event;
}

// Subscriptions last from here to OnDestroy, so flags set while the component is disabled wait for
// its next Update.
void RewardedAds::Start() {
    sdk_ = &engine().Service<engine::AdSdk>();
    engine::AdSdk::RewardedVideoCallbacks& callbacks = sdk_->rewardedVideo;
    opened_ = callbacks.opened.Subscribe([this] { RewardedVideoAdOpenedEvent(); });
    closed_ = callbacks.closed.Subscribe([this] { RewardedVideoAdClosedEvent(); });
    availability_ = callbacks.availabilityChanged.Subscribe(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    rewarded_ =
        callbacks.rewarded.Subscribe([this](const AdPlacement& placement) { RewardedVideoAdRewardedEvent(placement); });
    showFailed_ =
        callbacks.showFailed.Subscribe([this](const AdError& error) { RewardedVideoAdShowFailedEvent(error); });
}

// The SDK outlives the scene: it must not call a unit that is gone.
void RewardedAds::OnDestroy() {
    // Still null if the unit is destroyed before Start ran; there is then nothing to detach.
    if (!sdk_) return;
    engine::AdSdk::RewardedVideoCallbacks& callbacks = sdk_->rewardedVideo;
    callbacks.opened.Unsubscribe(opened_);
    callbacks.closed.Unsubscribe(closed_);
    callbacks.availabilityChanged.Unsubscribe(availability_);
    callbacks.rewarded.Unsubscribe(rewarded_);
    callbacks.showFailed.Unsubscribe(showFailed_);
}

void RewardedAds::ShowRewarded(Type requested) {
    type_ = requested;
    engine::AdSdk& ads = engine().Service<engine::AdSdk>();
    if (ads.internetReachability() == engine::NetworkReachability::NotReachable) return;
    // Both refusals come before the audio hold, because a video that was never shown sends no
    // close to release it.
    if (!ads.IsRewardedVideoAvailable()) return;
    AdAudio::Hold();
    ads.ShowRewardedVideo();
}

void RewardedAds::Update() {
    if (!isClosed.exchange(false)) return;
    // Runs for every close, paid or not, so a video closed early also ends the hold. If the reward
    // and the close both arrive before this frame, the event follows below in the same call.
    AdAudio::Release();
    if (isReward.exchange(false)) RewardAdClosed();
}

void RewardedAds::RewardAdClosed() {
    AdAudio::Release();
    OnRewardedAdClosed().Raise(type_);
}

}  // namespace ORVANE::Ads
