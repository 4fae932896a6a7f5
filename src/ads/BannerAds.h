#pragma once
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"

namespace ORVANE::Ads {

// The banner at the bottom of the screen: loaded on the first show, displayed once loaded, and
// from then on displayed and hidden on request. A failed load is not tried again.
class BannerAds : public engine::Component {
    ENGINE_TYPE(BannerAds, engine::Component)
public:
    bool isRequested = false;  // the banner has been asked for once

    void ShowBannerAd();
    void HideBannerAd();
    void RequestBanner();

    // Advertising SDK callbacks; they may come from any thread.
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const engine::AdError& error);
    void BannerAdClickedEvent() {}
    void BannerAdScreenPresentedEvent() {}
    void BannerAdScreenDismissedEvent() {}
    void BannerAdLeftApplicationEvent() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Kept from creation, so a callback on another thread never looks the server up.
    engine::AdSdk& sdk() const { return *sdk_; }

    engine::AdSdk* sdk_ = nullptr;

    engine::ConcurrentEvent<>::Subscription loaded_, clicked_, presented_, dismissed_, left_;
    engine::ConcurrentEvent<engine::AdError>::Subscription loadFailed_;
};

}  // namespace ORVANE::Ads
