/*
 * Answers a game's advert calls from a timed queue: an operation changes state under the mutex
 * and, where it owes an answer, queues a closure with Later. BeginFrame counts the frame, takes
 * out what is due and runs it in due order with the mutex free, so handlers can call back into the
 * SDK. The mutex is not recursive, so code holding it must not call a public getter and must
 * release it before raising an event. A serial number ties a queued close to its show.
 */
#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <thread>

#include "platform/ads/AdSdkSettings.h"

namespace engine {

namespace {

// Due times are compared with a margin wider than the rounding of summed frame times.
constexpr double kDueTolerance = 1e-4;

const AdError kNoFill{509, "No ads to show"};
const AdError kNoNetwork{520, "No internet connection"};
const AdError kNotReady{1001, "No advert is ready to show"};
const AdPlacement kPlacement{"DefaultRewardedVideo", "Coins", 1};

}  // namespace

AdSdk::AdSdk(Engine& engine) : engine_(engine), behaviour_(AdSdkSettings::Shipped()) {}

AdSdk::~AdSdk() = default;

AdSdkBehaviour AdSdk::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

// Compares availability before and after the swap under one lock, so a change that leaves it equal
// raises nothing. Answers already queued keep their due times.
void AdSdk::SetBehaviour(const AdSdkBehaviour& behaviour) {
    std::lock_guard lock(mutex_);
    const bool wasAvailable = RewardedAvailableLocked();
    behaviour_ = behaviour;
    const bool available = RewardedAvailableLocked();
    if (available != wasAvailable) {
        Later(0, [this, available] { rewardedVideo.availabilityChanged.Raise(available); });
    }
}

bool AdSdk::ValidateIntegration() {
    std::lock_guard lock(mutex_);
    ++validations_;  // the local SDK is always complete
    return true;
}

void AdSdk::ShouldTrackNetworkState(bool track) {
    std::lock_guard lock(mutex_);
    tracking_ = track;
}

// Only recorded, repeats included; no load or show checks it.
void AdSdk::Init(const std::string& appKey, AdUnit unit) {
    std::lock_guard lock(mutex_);
    initialisations_.push_back({appKey, unit});
}

void AdSdk::OnApplicationPause(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void AdSdk::LoadBanner(BannerSize, BannerPosition) {
    std::lock_guard lock(mutex_);
    // The delay is fixed at the call, but network and failure are read at delivery, so a behaviour
    // set during the load decides its outcome.
    Later(behaviour_.loadSeconds, [this] {
        std::unique_lock state(mutex_);
        const bool network = behaviour_.network;
        const bool fails = !network || behaviour_.loadFails;
        // A failed load does not take away a banner loaded earlier.
        bannerLoaded_ = bannerLoaded_ || !fails;
        state.unlock();
        if (fails)
            banner.loadFailed.Raise(network ? kNoFill : kNoNetwork);
        else
            banner.loaded.Raise();
    });
}

void AdSdk::DisplayBanner() {
    std::lock_guard lock(mutex_);
    // A display asked for before the load has finished is dropped, not remembered. Hiding keeps
    // the banner loaded, so it can be displayed again without another load.
    if (bannerLoaded_) bannerShown_ = true;
}

void AdSdk::HideBanner() {
    std::lock_guard lock(mutex_);
    bannerShown_ = false;
}

bool AdSdk::IsInterstitialReady() const {
    std::lock_guard lock(mutex_);
    return interstitialReady_;
}

void AdSdk::LoadInterstitial() {
    std::lock_guard lock(mutex_);
    Later(behaviour_.loadSeconds, [this] {
        std::unique_lock state(mutex_);
        const bool network = behaviour_.network;
        const bool fails = !network || behaviour_.loadFails;
        interstitialReady_ = interstitialReady_ || !fails;
        state.unlock();
        if (fails)
            interstitial.loadFailed.Raise(network ? kNoFill : kNoNetwork);
        else
            interstitial.ready.Raise();
    });
}

void AdSdk::ShowInterstitial() {
    std::lock_guard lock(mutex_);
    // Also refused while another advert plays, with the same error; a loaded interstitial then
    // stays ready.
    if (!interstitialReady_ || showing_) {
        Later(0, [this] { interstitial.showFailed.Raise(kNotReady); });
        return;
    }
    // Used up at the start of the show, so even one closed early needs a new load.
    interstitialReady_ = false;
    showing_ = AdUnit::Interstitial;
    // Serves showingSecondsLeft only; the queued close below is what ends the show.
    showingEndsAt_ = engine_.clock().unscaledTimeExact() + behaviour_.playSeconds;
    Later(0, [this] {
        interstitial.opened.Raise();
        interstitial.showSucceeded.Raise();
    });
    Later(behaviour_.playSeconds, [this, serial = ++showSerial_] {
        {
            // This lock must end before the raise, since a handler may start the next load or
            // show.
            std::lock_guard state(mutex_);
            if (serial != showSerial_) return;  // closed early meanwhile
            showing_.reset();
        }
        interstitial.closed.Raise();
    });
}

double AdSdk::showingSecondsLeft() const {
    std::lock_guard lock(mutex_);
    // Between the end time and the frame that delivers the close the difference is negative, so it
    // is held at 0.
    return showing_ ? std::max(0.0, showingEndsAt_ - engine_.clock().unscaledTimeExact()) : 0.0;
}

void AdSdk::CloseEarly() {
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    const AdUnit unit = *showing_;
    // If the show had serial 3, its queued close finds 4 and returns. A show started meanwhile
    // takes 5, so the old close cannot end it either.
    ++showSerial_;  // the close already queued for this show is dropped
    showing_.reset();
    if (unit == AdUnit::Interstitial) {
        Later(0, [this] { interstitial.closed.Raise(); });
    } else {
        Later(0, [this] { rewardedVideo.closed.Raise(); });
    }
}

bool AdSdk::IsRewardedVideoAvailable() const {
    std::lock_guard lock(mutex_);
    return RewardedAvailableLocked() && !showing_;
}

// The caller holds the mutex. A show in progress is left out here, so starting one does not count
// as a change of availability, though IsRewardedVideoAvailable turns false.
bool AdSdk::RewardedAvailableLocked() const { return behaviour_.network && behaviour_.rewardedAvailable; }

void AdSdk::ShowRewardedVideo() {
    std::lock_guard lock(mutex_);
    if (!RewardedAvailableLocked() || showing_) {
        // With the network up, the no-fill error covers both an unavailable video and another
        // advert still playing.
        const AdError error = behaviour_.network ? kNoFill : kNoNetwork;
        Later(0, [this, error] { rewardedVideo.showFailed.Raise(error); });
        return;
    }
    showing_ = AdUnit::RewardedVideo;
    Later(0, [this] { rewardedVideo.opened.Raise(); });
    const bool early = behaviour_.earlyClose;
    // With 2 play seconds an early close comes after 1. The choice is captured now, so a later
    // behaviour change does not alter whether this show earns its reward.
    const double plays = early ? behaviour_.playSeconds / 2 : behaviour_.playSeconds;
    showingEndsAt_ = engine_.clock().unscaledTimeExact() + plays;
    Later(plays, [this, early, serial = ++showSerial_] {
        {
            std::lock_guard state(mutex_);
            if (serial != showSerial_) return;  // closed early meanwhile
        }
        // Called with the mutex released, because FinishRewarded locks it again.
        FinishRewarded(!early);
    });
}

// Runs as a delivery: the close and, when the video was watched through, its reward.
void AdSdk::FinishRewarded(bool earned) {
    std::unique_lock state(mutex_);
    // Cleared before any raise, so a reward or close handler already sees no advert on show and
    // can start another.
    showing_.reset();
    const RewardTiming timing = behaviour_.reward;
    // Queued from inside this frame's delivery, so it waits for the next frame.
    if (earned && timing == RewardTiming::LaterFrame) Later(0, [this] { rewardedVideo.rewarded.Raise(kPlacement); });
    // Later needed the lock; the raises below must run without it.
    state.unlock();
    if (earned && timing == RewardTiming::BeforeClose) rewardedVideo.rewarded.Raise(kPlacement);
    rewardedVideo.closed.Raise();
    if (earned && timing == RewardTiming::AfterClose) rewardedVideo.rewarded.Raise(kPlacement);
}

NetworkReachability AdSdk::internetReachability() const {
    std::lock_guard lock(mutex_);
    return behaviour_.network ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool AdSdk::bannerShown() const {
    std::lock_guard lock(mutex_);
    return bannerShown_;
}

std::optional<AdUnit> AdSdk::showing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

std::vector<AdSdk::Initialisation> AdSdk::initialisations() const {
    std::lock_guard lock(mutex_);
    return initialisations_;
}

bool AdSdk::trackingNetworkState() const {
    std::lock_guard lock(mutex_);
    return tracking_;
}

bool AdSdk::applicationPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

int AdSdk::validations() const {
    std::lock_guard lock(mutex_);
    return validations_;
}

void AdSdk::Later(double seconds, std::function<void()> deliver) {
    // The frame number keeps a zero delay from answering in the same frame: queued in frame 7, it
    // waits for frame 8. The order number settles equal due times by queue order.
    pending_.push_back({engine_.clock().unscaledTimeExact() + seconds, frame_ + 1, nextOrder_++, std::move(deliver)});
}

std::vector<AdSdk::Pending> AdSdk::TakeDue() {
    std::lock_guard lock(mutex_);
    // A load asked at 10.0 for 0.5 seconds is thus due in a frame at 10.49995, not one frame
    // later.
    const double now = engine_.clock().unscaledTimeExact() + kDueTolerance;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& pending) {
        if (pending.dueAt > now || pending.notBeforeFrame > frame_) return false;
        // Moving out of the element is harmless because returning true erases it at once.
        due.push_back(std::move(pending));
        return true;
    });
    // The queue is in asking order, and a short delay asked later can be due before a long one.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    return due;
}

void AdSdk::BeginFrame() {
    bool ownThread = false;
    {
        std::lock_guard lock(mutex_);
        // Counted before TakeDue, so what the last frame queued becomes eligible now, while what
        // these deliveries queue waits for the next.
        ++frame_;
        ownThread = behaviour_.callbackThread;
    }
    // The batch leaves the queue before it runs, so deliveries can add to the queue without
    // disturbing this loop.
    std::vector<Pending> due = TakeDue();
    if (due.empty()) return;
    auto deliverAll = [&due] {
        for (Pending& pending : due) pending.deliver();
    };
    if (!ownThread) {
        deliverAll();
        return;
    }
    // The frame waits for the SDK's thread, so a run still repeats exactly.
    std::thread callbacks(deliverAll);
    callbacks.join();
}

}  // namespace engine
