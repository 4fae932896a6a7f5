#pragma once
#include "ads/InterstitialAds.h"
#include "ads/RewardedAds.h"
#include "foundation/SingletoneBehaviour.h"
#include "platform/core/Ref.h"

namespace ORVANE::Ads {

class BannerAds;

// The game's one way to adverts: it starts the advertising SDK on its first frame, shows the
// banner, and passes show and hide requests to the three units on its own object.
class AdManager : public Utilities::SingletoneBehaviour<AdManager> {
    ENGINE_TYPE(AdManager, Utilities::SingletoneBehaviour<AdManager>)
public:
    engine::Ref<InterstitialAds> m_InterstitialAds;
    engine::Ref<RewardedAds> m_RewardedAds;
    engine::Ref<BannerAds> m_BannerAds;

    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd(InterstitialAds::Type type);
    void ShowRewardedAd(RewardedAds::Type type);

    void OnApplicationPause(bool paused) override;

protected:
    void Start() override;

private:
    // Asked before the first frame, the units are looked up then.
    void FindUnits();
};

}  // namespace ORVANE::Ads
