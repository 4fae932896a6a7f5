#pragma once
#include "platform/ads/AdSdkBehaviour.h"
#include "platform/resources/DataAsset.h"
#include "platform/scene/EnumNames.h"

namespace engine {

// The stand-in advertising SDK's behaviour as the game ships it: the resource "AdSdkSettings"
// ({"type": "Ads.AdSdkSettings", "fields": {...}}), read when the SDK starts. Missing fields
// keep the defaults of AdSdkBehaviour.
class AdSdkSettings : public DataAsset {
    ENGINE_TYPE(AdSdkSettings, DataAsset)
public:
    static constexpr const char* kResourceName = "AdSdkSettings";

    bool network = AdSdkBehaviour{}.network;
    float loadSeconds = AdSdkBehaviour{}.loadSeconds;
    bool loadFails = AdSdkBehaviour{}.loadFails;
    bool rewardedAvailable = AdSdkBehaviour{}.rewardedAvailable;
    RewardTiming reward = AdSdkBehaviour{}.reward;
    bool earlyClose = AdSdkBehaviour{}.earlyClose;
    float playSeconds = AdSdkBehaviour{}.playSeconds;
    bool callbackThread = AdSdkBehaviour{}.callbackThread;

    AdSdkBehaviour behaviour() const;
    // The shipped settings, or the defaults when the game has none.
    static AdSdkBehaviour Shipped();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RewardTiming, "beforeClose", "afterClose", "laterFrame");
