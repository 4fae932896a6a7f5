#pragma once
#include <string>
#include <vector>

#include "foundation/Notification.h"
#include "foundation/SingletoneAsset.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/EnumNames.h"

namespace ORVANE::Utilities {

// The game's outward-facing configuration (web addresses, share text, advertising keys,
// notification texts) and the global mute state. The authored "GameSettings" resource
// supplies the real values; these defaults stand when it is missing.
class GameSettings : public SingletoneAsset<GameSettings> {
    ENGINE_TYPE(GameSettings, SingletoneAsset<GameSettings>)
public:
    // The advertising configurations the settings can name; only the value is stored.
    enum class AdType { Config0 = 0, Config1 = 1, Config2 = 2, Config3 = 3 };

    static constexpr const char* kPlaceholderUrl = "https://example.com";

private:
    bool soundStatus = false;  // true: all audio is paused

public:
    std::string url_Android_PrivacyPolicy = kPlaceholderUrl;
    std::string url_iOS_PrivacyPolicy = kPlaceholderUrl;
    std::string url_Android = kPlaceholderUrl;
    std::string url_iOS = kPlaceholderUrl;
    std::string url_Android_MoreGames = kPlaceholderUrl;
    std::string url_iOS_MoreGames = kPlaceholderUrl;
    engine::Sprite* shareImage = nullptr;
    std::string shareMessage = "Hey, Check this game out.";
    std::string bundleIdentifier;
    std::string productName;
    AdType adType = AdType::Config0;
    bool useTestAds = false;
    std::string interstitialId_Android;
    std::string rewardedId_Android;
    std::string bannerId_Android;
    std::string interstitialId_iOS;
    std::string rewardedId_iOS;
    std::string bannerId_iOS;
    std::string adProviderSdkKey;
    std::string adSdkAppKey;  // the key the ad facade initialises the advertising SDK with
    std::string adSdkAppKey_iOS;
    std::string adSdkAppKey_AltAndroidStore;
    std::vector<Notification> notifications;

    bool SoundStatus() const { return soundStatus; }
    // Also saved under "Sound" at once.
    void SoundStatus(bool value);
    // The mute state saved by an earlier run, when there is one, replaces the asset's own; a
    // saved value that is not a boolean is reported and left as it is.
    void TakeSavedSoundStatus();

    // One entry chosen uniformly with the engine's generator.
    Notification GetRandomNotification() const;

private:
    friend struct GameSettingsFields;
};

}  // namespace ORVANE::Utilities

ENGINE_ENUM_NAMES(ORVANE::Utilities::GameSettings::AdType, "Config0", "Config1", "Config2", "Config3");
