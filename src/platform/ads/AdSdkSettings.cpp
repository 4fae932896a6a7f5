/*
 * Registers the settings asset's fields under their resource names and turns a loaded asset into a
 * plain AdSdkBehaviour value.
 */
#include "platform/ads/AdSdkSettings.h"

#include <algorithm>

#include "platform/resources/Resources.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(AdSdkSettings, "Ads.AdSdkSettings") {
    type.Field("network", &AdSdkSettings::network)
        .Field("loadSeconds", &AdSdkSettings::loadSeconds)
        .Field("loadFails", &AdSdkSettings::loadFails)
        .Field("rewardedAvailable", &AdSdkSettings::rewardedAvailable)
        .Field("reward", &AdSdkSettings::reward)
        .Field("earlyClose", &AdSdkSettings::earlyClose)
        .Field("playSeconds", &AdSdkSettings::playSeconds)
        .Field("callbackThread", &AdSdkSettings::callbackThread);
}

// The list below fills AdSdkBehaviour by position, so it must follow that struct's member order;
// two swapped bools would still compile. Unlike Apply, this sets no upper limit on the times.
AdSdkBehaviour AdSdkSettings::behaviour() const {
    // A negative time in the file counts as none.
    return {network,    std::max(loadSeconds, 0.0f), loadFails,     rewardedAvailable, reward,
            earlyClose, std::max(playSeconds, 0.0f), callbackThread};
}

AdSdkBehaviour AdSdkSettings::Shipped() {
    const AdSdkSettings* settings = Resources::Load<AdSdkSettings>(kResourceName);
    return settings ? settings->behaviour() : AdSdkBehaviour{};
}

}  // namespace engine
