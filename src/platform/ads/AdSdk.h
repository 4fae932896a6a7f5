#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdkBehaviour.h"
#include "platform/ads/AdSdkTypes.h"
#include "platform/ads/ConcurrentEvent.h"
#include "platform/core/Engine.h"

namespace engine {

// The advertising SDK, simulated on the device: the operations a game calls and the callbacks
// it hears, with an advert network whose answers follow AdSdkBehaviour (from the "AdSdkSettings"
// resource, or set by tests and the simulator). The engine's one instance is
// `engine.Service<AdSdk>()`; it lives across scene reloads, as the SDK lives across scenes on a
// phone, so an interstitial loaded in one run is still ready in the next.
//
// As a real SDK does, it answers later, never inside the call: each callback is delivered at
// the start of the first frame by whose real time it is due, on the main thread or, when the
// behaviour says so, on a thread of its own. A shown advert plays for `playSeconds` of real
// time and then closes; a windowed host may draw it over the game while `showing()` says so.
class AdSdk : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Ads;
    explicit AdSdk(Engine& engine);
    ~AdSdk() override;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    AdSdkBehaviour behaviour() const;
    // Takes effect for what is asked from now on; a change of the rewarded video's
    // availability is reported through its callback.
    void SetBehaviour(const AdSdkBehaviour& behaviour);

    // ---- operations
    bool ValidateIntegration();
    void ShouldTrackNetworkState(bool track);
    void Init(const std::string& appKey, AdUnit unit);
    void OnApplicationPause(bool paused);
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    bool IsInterstitialReady() const;
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo();
    // The device's connection.
    NetworkReachability internetReachability() const;

    // ---- callbacks
    struct BannerCallbacks {
        ConcurrentEvent<> loaded;
        ConcurrentEvent<AdError> loadFailed;
        ConcurrentEvent<> clicked;
        ConcurrentEvent<> screenPresented;
        ConcurrentEvent<> screenDismissed;
        ConcurrentEvent<> leftApplication;
    };
    struct InterstitialCallbacks {
        ConcurrentEvent<> ready;
        ConcurrentEvent<AdError> loadFailed;
        ConcurrentEvent<> showSucceeded;
        ConcurrentEvent<AdError> showFailed;
        ConcurrentEvent<> clicked;
        ConcurrentEvent<> opened;
        ConcurrentEvent<> closed;
    };
    struct RewardedVideoCallbacks {
        ConcurrentEvent<> opened;
        ConcurrentEvent<> closed;
        ConcurrentEvent<bool> availabilityChanged;
        ConcurrentEvent<AdPlacement> rewarded;
        ConcurrentEvent<AdError> showFailed;
    };
    BannerCallbacks banner;
    InterstitialCallbacks interstitial;
    RewardedVideoCallbacks rewardedVideo;

    // ---- what a host draws and tests check
    bool bannerShown() const;
    // The full-screen advert playing, if any.
    std::optional<AdUnit> showing() const;
    // Real seconds until the advert on show closes by itself; 0 when none is on show.
    double showingSecondsLeft() const;
    // The player closes the advert on show before its end: it closes (next frame, as every
    // answer comes) and pays nothing. Nothing happens when no advert is on show.
    void CloseEarly();
    struct Initialisation {
        std::string appKey;
        AdUnit unit;
    };
    std::vector<Initialisation> initialisations() const;
    bool trackingNetworkState() const;
    bool applicationPaused() const;
    int validations() const;

    void BeginFrame() override;

private:
    struct Pending {
        double dueAt;
        uint64_t notBeforeFrame;
        uint64_t order;
        std::function<void()> deliver;
    };
    // Queued with the lock held; delivered no earlier than the next frame.
    void Later(double seconds, std::function<void()> deliver);
    bool RewardedAvailableLocked() const;
    void FinishRewarded(bool earned);
    std::vector<Pending> TakeDue();

    Engine& engine_;
    mutable std::mutex mutex_;
    AdSdkBehaviour behaviour_;
    std::vector<Pending> pending_;
    uint64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    bool interstitialReady_ = false;
    std::optional<AdUnit> showing_;
    double showingEndsAt_ = 0;  // real time
    uint64_t showSerial_ = 0;   // which show a queued close belongs to; an early close moves it on
    std::vector<Initialisation> initialisations_;
    bool tracking_ = false;
    bool paused_ = false;
    int validations_ = 0;
};

}  // namespace engine
