/*
 * Turns show and hide requests into calls on the SDK's banner. The first show starts a load, whose
 * loaded callback displays the banner; later shows display it directly. Awake has to run before a
 * show, hide or load request, because it stores the SDK pointer that they use without a null
 * check.
 */
#include "ads/BannerAds.h"

#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Ads {

ENGINE_DEFINE_TYPE(BannerAds, "ORVANE.Ads.BannerAds") {
    type.Field("isRequested", &BannerAds::isRequested);
    type.Operation("ShowBannerAd", &BannerAds::ShowBannerAd)
        .Operation("HideBannerAd", &BannerAds::HideBannerAd)
        .Operation("RequestBanner", &BannerAds::RequestBanner)
        .Operation("BannerAdLoadedEvent", &BannerAds::BannerAdLoadedEvent)
        .Operation("BannerAdClickedEvent", &BannerAds::BannerAdClickedEvent)
        .Operation("BannerAdScreenPresentedEvent", &BannerAds::BannerAdScreenPresentedEvent)
        .Operation("BannerAdScreenDismissedEvent", &BannerAds::BannerAdScreenDismissedEvent)
        .Operation("BannerAdLeftApplicationEvent", &BannerAds::BannerAdLeftApplicationEvent);
}

void BannerAds::Awake() {
    // Stored before the first Subscribe: a loaded callback may arrive from another thread at once,
    // and it reaches the SDK through this pointer.
    sdk_ = &engine().Service<engine::AdSdk>();
    engine::AdSdk::BannerCallbacks& callbacks = sdk().banner;
    loaded_ = callbacks.loaded.Subscribe([this] { BannerAdLoadedEvent(); });
    loadFailed_ =
        callbacks.loadFailed.Subscribe([this](const engine::AdError& error) { BannerAdLoadFailedEvent(error); });
    clicked_ = callbacks.clicked.Subscribe([this] { BannerAdClickedEvent(); });
    presented_ = callbacks.screenPresented.Subscribe([this] { BannerAdScreenPresentedEvent(); });
    dismissed_ = callbacks.screenDismissed.Subscribe([this] { BannerAdScreenDismissedEvent(); });
    left_ = callbacks.leftApplication.Subscribe([this] { BannerAdLeftApplicationEvent(); });
}

// The SDK outlives the scene: it must not call a unit that is gone.
void BannerAds::OnDestroy() {
    engine::AdSdk::BannerCallbacks& callbacks = sdk().banner;
    callbacks.loaded.Unsubscribe(loaded_);
    callbacks.loadFailed.Unsubscribe(loadFailed_);
    callbacks.clicked.Unsubscribe(clicked_);
    callbacks.screenPresented.Unsubscribe(presented_);
    callbacks.screenDismissed.Unsubscribe(dismissed_);
    callbacks.leftApplication.Unsubscribe(left_);
}

void BannerAds::ShowBannerAd() {
    // Also true while the first load is still under way, so two shows in a row make one LoadBanner
    // call and one DisplayBanner call.
    if (isRequested) {
        sdk().DisplayBanner();
        return;
    }
    isRequested = true;
    RequestBanner();
}

void BannerAds::HideBannerAd() { sdk().HideBanner(); }

// Starts a load on every call and leaves isRequested alone; the once-only rule is kept by
// ShowBannerAd.
void BannerAds::RequestBanner() { sdk().LoadBanner(engine::BannerSize::Banner, engine::BannerPosition::Bottom); }

// The SDK is safe to call from its own callback thread.
void BannerAds::BannerAdLoadedEvent() { sdk().DisplayBanner(); }

void BannerAds::BannerAdLoadFailedEvent(const engine::AdError&) {}

}  // namespace ORVANE::Ads
