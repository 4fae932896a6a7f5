/*
 * Lets scene data decide which advert a control opens: ViewAd reads adType, hands the matching
 * sub-type to the shared AdManager and leaves the other sub-type field unread.
 */
#include "ads/AdViewer.h"

#include "ads/AdManager.h"
#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Ads {

ENGINE_DEFINE_TYPE(AdViewer, "ORVANE.Ads.AdViewer") {
    type.Field("adType", &AdViewer::adType)
        .Field("interstitialAdType", &AdViewer::interstitialAdType)
        .Field("rewardedAdType", &AdViewer::rewardedAdType);
    type.Operation("ViewAd", &AdViewer::ViewAd);
}

void AdViewer::ViewAd() {
    if (adType == AdTypes::Rewarded)
        AdManager::Instance().ShowRewardedAd(rewardedAdType);
    else if (adType == AdTypes::Interstitial)
        AdManager::Instance().ShowInterstitialAd(interstitialAdType);
}

}  // namespace ORVANE::Ads
