#pragma once
#include <atomic>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/scene/EnumNames.h"

namespace ORVANE::Ads {

// Full-screen adverts between levels. A show request is always answered with the closed event:
// at once when there is no network or no advert ready (a load is then started for next time),
// or on the frame after the SDK reports the shown advert closed.
class InterstitialAds : public engine::Component {
    ENGINE_TYPE(InterstitialAds, engine::Component)
public:
    enum class Type { Home = 0, Restart = 1, Next = 2 };

    // Raised on the main thread with the type of the latest request. Starts with one handler
    // that does nothing; handlers may be added and removed from any thread.
    static engine::ConcurrentEvent<Type>& OnInterstitialAdClosed();

    // `type` in scene files; the engine's type() takes the plain name.
    Type type_ = Type::Home;                  // the type of the latest request
    std::atomic<bool> isClosed{false};        // the SDK reported a close since the last frame
    std::atomic<bool> isInterstitial{false};  // that close belongs to a shown advert
    std::atomic<bool> isRequested{false};     // a load is under way

    void ShowInterstitial(Type type);
    void RequestInterstitial();
    void InterstitialAdClosed();

    // Advertising SDK callbacks; they only set flags and may come from any thread.
    void InterstitialAdReadyEvent() { isRequested = false; }
    void InterstitialAdLoadFailedEvent(const engine::AdError&) { isRequested = false; }
    void InterstitialAdShowSucceededEvent() {}
    void InterstitialAdShowFailedEvent(const engine::AdError&) {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::AdSdk& sdk() const { return *sdk_; }
    void Subscribe();
    void Unsubscribe();

    engine::AdSdk* sdk_ = nullptr;  // kept while subscribed
    engine::ConcurrentEvent<>::Subscription ready_, showSucceeded_, clicked_, opened_, closed_;
    engine::ConcurrentEvent<engine::AdError>::Subscription loadFailed_, showFailed_;
};

}  // namespace ORVANE::Ads

ENGINE_ENUM_NAMES(ORVANE::Ads::InterstitialAds::Type, "Home", "Restart", "Next");
