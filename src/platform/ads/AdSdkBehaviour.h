#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// When the stand-in advertising SDK reports a rewarded video's reward, relative to its close.
enum class RewardTiming {
    BeforeClose = 0,  // the reward, then the close, in one delivery
    AfterClose = 1,   // the close, then the reward, in one delivery
    LaterFrame = 2,   // the close, and the reward a frame later
};

// How the stand-in advertising SDK behaves: what the device's network and the advert network
// would decide on a phone. Times are real seconds.
struct AdSdkBehaviour {
    bool network = true;            // the device reaches the internet
    float loadSeconds = 0.5f;       // how long a banner or interstitial load takes
    bool loadFails = false;         // loads end in the load-failed callback
    bool rewardedAvailable = true;  // a rewarded video can be shown (with the network)
    RewardTiming reward = RewardTiming::BeforeClose;
    bool earlyClose = false;      // the viewer closes a rewarded video halfway: no reward
    float playSeconds = 2;        // how long a shown advert plays before it closes
    bool callbackThread = false;  // callbacks come from a thread of the SDK's own

    // Applies the keys given ("network", "loadSeconds", "loadFails", "rewardedAvailable",
    // "reward": "beforeClose" | "afterClose" | "laterFrame", "earlyClose", "playSeconds",
    // "callbackThread"); anything else throws std::invalid_argument naming the key and the reason.
    void Apply(const nlohmann::json& settings);
    nlohmann::json ToJson() const;
};

}  // namespace engine
