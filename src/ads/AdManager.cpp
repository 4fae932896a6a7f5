/*
 * Brings up the advertising SDK and forwards advert requests to units on the same object. Start
 * looks the units up, initialises the SDK and then asks for the banner, while each show or hide
 * request first goes through FindUnits, so it also works ahead of Start. A request whose unit is
 * absent does nothing.
 */
#include "ads/AdManager.h"

#include "ads/BannerAds.h"
#include "foundation/GameSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Ads {

ENGINE_DEFINE_TYPE(AdManager, "ORVANE.Ads.AdManager") {
    type.Field("m_InterstitialAds", &AdManager::m_InterstitialAds)
        .Field("m_RewardedAds", &AdManager::m_RewardedAds)
        .Field("m_BannerAds", &AdManager::m_BannerAds);
    type.Operation("ShowBannerAd", &AdManager::ShowBannerAd)
        .Operation("HideBannerAd", &AdManager::HideBannerAd)
        .Operation("ShowInterstitialAd", &AdManager::ShowInterstitialAd)
        .Operation("ShowRewardedAd", &AdManager::ShowRewardedAd);
}

void AdManager::Start() {
    // Unlike FindUnits, this replaces whatever the three references held before.
    m_InterstitialAds = GetComponent<InterstitialAds>();
    m_RewardedAds = GetComponent<RewardedAds>();
    m_BannerAds = GetComponent<BannerAds>();
    engine::AdSdk& sdk = engine().Service<engine::AdSdk>();
    sdk.ValidateIntegration();
    sdk.ShouldTrackNetworkState(true);
    const std::string& appKey = Utilities::GameSettings::Instance().adSdkAppKey;
    // Init runs once per advert kind with the same key, and all three come before the banner is
    // requested below.
    sdk.Init(appKey, engine::AdUnit::RewardedVideo);
    sdk.Init(appKey, engine::AdUnit::Banner);
    sdk.Init(appKey, engine::AdUnit::Interstitial);
    ShowBannerAd();
}

// Fills only the empty references, so ones already set are kept. A unit that was not found is
// looked for again on the next request.
void AdManager::FindUnits() {
    if (!m_InterstitialAds) m_InterstitialAds = GetComponent<InterstitialAds>();
    if (!m_RewardedAds) m_RewardedAds = GetComponent<RewardedAds>();
    if (!m_BannerAds) m_BannerAds = GetComponent<BannerAds>();
}

void AdManager::ShowBannerAd() {
    FindUnits();
    if (BannerAds* banner = m_BannerAds.get()) banner->ShowBannerAd();
}

void AdManager::HideBannerAd() {
    FindUnits();
    if (BannerAds* banner = m_BannerAds.get()) banner->HideBannerAd();
}

void AdManager::ShowInterstitialAd(InterstitialAds::Type type) {
    FindUnits();
    if (InterstitialAds* unit = m_InterstitialAds.get()) unit->ShowInterstitial(type);
}

void AdManager::ShowRewardedAd(RewardedAds::Type type) {
    FindUnits();
    if (RewardedAds* unit = m_RewardedAds.get()) unit->ShowRewarded(type);
}

void AdManager::OnApplicationPause(bool paused) { engine().Service<engine::AdSdk>().OnApplicationPause(paused); }

}  // namespace ORVANE::Ads
