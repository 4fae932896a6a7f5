/*
 * Shows full-screen adverts and carries the SDK's close report over to the main thread.
 * ShowInterstitial either answers the request at once or takes the audio hold and starts the
 * advert. In the second case the closed callback only sets two atomic flags; the next Update takes
 * them and calls InterstitialAdClosed, which releases the audio and raises the event. The
 * callbacks are attached only between OnEnable and OnDisable.
 */
#include "ads/InterstitialAds.h"

#include "ads/AdAudio.h"
#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Ads {

using engine::AdError;

ENGINE_DEFINE_TYPE(InterstitialAds, "ORVANE.Ads.InterstitialAds") {
    type.Field("type", &InterstitialAds::type_);
    type.Operation("ShowInterstitial", &InterstitialAds::ShowInterstitial)
        .Operation("RequestInterstitial", &InterstitialAds::RequestInterstitial)
        .Operation("InterstitialAdClosed", &InterstitialAds::InterstitialAdClosed)
        .Operation("InterstitialAdReadyEvent", &InterstitialAds::InterstitialAdReadyEvent)
        .Operation("InterstitialAdShowSucceededEvent", &InterstitialAds::InterstitialAdShowSucceededEvent)
        .Operation("InterstitialAdClickedEvent", &InterstitialAds::InterstitialAdClickedEvent)
        .Operation("InterstitialAdOpenedEvent", &InterstitialAds::InterstitialAdOpenedEvent)
        .Operation("InterstitialAdClosedEvent", &InterstitialAds::InterstitialAdClosedEvent);
}

engine::ConcurrentEvent<InterstitialAds::Type>& InterstitialAds::OnInterstitialAdClosed() {
    // One event serves all instances. Local statics are initialised once even when several threads
    // arrive together, so the empty handler is added exactly once, before a caller can get the
    // event.
    static engine::ConcurrentEvent<Type>& event = []() -> engine::ConcurrentEvent<Type>& {
        static engine::ConcurrentEvent<Type> made;
        made.Subscribe([](Type) {});
        return made;
    }();
    return event;
}

void InterstitialAds::OnEnable() { Subscribe(); }

// Unsubscribed while disabled, so enabling again never subscribes twice and a unit that is
// gone is never called.
void InterstitialAds::OnDisable() { Unsubscribe(); }

void InterstitialAds::Subscribe() {
    sdk_ = &engine().Service<engine::AdSdk>();
    engine::AdSdk::InterstitialCallbacks& callbacks = sdk().interstitial;
    ready_ = callbacks.ready.Subscribe([this] { InterstitialAdReadyEvent(); });
    loadFailed_ =
        callbacks.loadFailed.Subscribe([this](const AdError& error) { InterstitialAdLoadFailedEvent(error); });
    showSucceeded_ = callbacks.showSucceeded.Subscribe([this] { InterstitialAdShowSucceededEvent(); });
    showFailed_ =
        callbacks.showFailed.Subscribe([this](const AdError& error) { InterstitialAdShowFailedEvent(error); });
    clicked_ = callbacks.clicked.Subscribe([this] { InterstitialAdClickedEvent(); });
    opened_ = callbacks.opened.Subscribe([this] { InterstitialAdOpenedEvent(); });
    closed_ = callbacks.closed.Subscribe([this] { InterstitialAdClosedEvent(); });
}

void InterstitialAds::Unsubscribe() {
    // Null only when no Subscribe has run yet; the pointer is not cleared afterwards.
    if (!sdk_) return;
    engine::AdSdk::InterstitialCallbacks& callbacks = sdk().interstitial;
    callbacks.ready.Unsubscribe(ready_);
    callbacks.loadFailed.Unsubscribe(loadFailed_);
    callbacks.showSucceeded.Unsubscribe(showSucceeded_);
    callbacks.showFailed.Unsubscribe(showFailed_);
    callbacks.clicked.Unsubscribe(clicked_);
    callbacks.opened.Unsubscribe(opened_);
    callbacks.closed.Unsubscribe(closed_);
}

void InterstitialAds::ShowInterstitial(Type requested) {
    type_ = requested;
    engine::AdSdk& ads = engine().Service<engine::AdSdk>();
    // Offline the event is raised inside this call, so handlers run before ShowInterstitial
    // returns. The audio is not touched and no load is started.
    if (ads.internetReachability() == engine::NetworkReachability::NotReachable) {
        OnInterstitialAdClosed().Raise(type_);
        return;
    }
    if (ads.IsInterstitialReady()) {
        // Taken before the advert starts; the matching release comes from Update once the close is
        // reported.
        AdAudio::Hold();
        ads.ShowInterstitial();
        return;
    }
    // Nothing to show this time: load one for the next request and let the game go on.
    RequestInterstitial();
    InterstitialAdClosed();
}

void InterstitialAds::RequestInterstitial() {
    if (isRequested) return;
    // Set before the load call, so a ready or failed callback that arrives during the call is not
    // overwritten. Two requests before either callback lead to one load.
    isRequested = true;
    engine().Service<engine::AdSdk>().LoadInterstitial();
}

void InterstitialAds::InterstitialAdClosed() {
    AdAudio::Release();
    OnInterstitialAdClosed().Raise(type_);
}

// The close is marked as a shown advert's before it is announced, so the frame that sees the
// close also sees whose it is.
void InterstitialAds::InterstitialAdClosedEvent() {
    isInterstitial = true;
    isClosed = true;
}

void InterstitialAds::Update() {
    // Exchange reads and clears in one step, so a close reported just after it stays set for the
    // next frame. Two closes between the same two frames give one event.
    if (!isClosed.exchange(false)) return;
    if (isInterstitial.exchange(false)) InterstitialAdClosed();
}

}  // namespace ORVANE::Ads
