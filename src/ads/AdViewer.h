#pragma once
#include "ads/AdTypes.h"
#include "ads/InterstitialAds.h"
#include "ads/RewardedAds.h"
#include "platform/core/Component.h"

namespace ORVANE::Ads {

// On a screen control: shows the one advert it is set up for when the control is used.
class AdViewer : public engine::Component {
    ENGINE_TYPE(AdViewer, engine::Component)
public:
    AdTypes adType = AdTypes::Interstitial;
    InterstitialAds::Type interstitialAdType = InterstitialAds::Type::Home;
    RewardedAds::Type rewardedAdType = RewardedAds::Type::WatchAndEarn;

    // A banner viewer does nothing: the banner is the facade's.
    void ViewAd();
};

}  // namespace ORVANE::Ads
