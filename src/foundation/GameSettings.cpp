/*
 * Registers the settings' fields with the engine, ties the mute flag to a saved preference and
 * picks random notifications. The SoundStatus setter writes the flag and the "Sound" preference
 * together, while TakeSavedSoundStatus goes the other way and loads the preference into the flag
 * without saving it again. Both must use the same key, or a saved choice would not be found on the
 * next run.
 */
#include "foundation/GameSettings.h"

#include "foundation/OrvanePrefs.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Utilities {

// GameSettings names this struct as a friend, which lets Declare take the address of the private
// soundStatus.
struct GameSettingsFields {
    static void Declare(engine::TypeBuilder<GameSettings>& type) {
        type.Field("soundStatus", &GameSettings::soundStatus)
            .Field("url_Android_PrivacyPolicy", &GameSettings::url_Android_PrivacyPolicy)
            .Field("url_iOS_PrivacyPolicy", &GameSettings::url_iOS_PrivacyPolicy)
            .Field("url_Android", &GameSettings::url_Android)
            .Field("url_iOS", &GameSettings::url_iOS)
            .Field("url_Android_MoreGames", &GameSettings::url_Android_MoreGames)
            .Field("url_iOS_MoreGames", &GameSettings::url_iOS_MoreGames)
            .Field("shareImage", &GameSettings::shareImage)
            .Field("shareMessage", &GameSettings::shareMessage)
            .Field("bundleIdentifier", &GameSettings::bundleIdentifier)
            .Field("productName", &GameSettings::productName)
            .Field("adType", &GameSettings::adType)
            .Field("useTestAds", &GameSettings::useTestAds)
            .Field("interstitialId_Android", &GameSettings::interstitialId_Android)
            .Field("rewardedId_Android", &GameSettings::rewardedId_Android)
            .Field("bannerId_Android", &GameSettings::bannerId_Android)
            .Field("interstitialId_iOS", &GameSettings::interstitialId_iOS)
            .Field("rewardedId_iOS", &GameSettings::rewardedId_iOS)
            .Field("bannerId_iOS", &GameSettings::bannerId_iOS)
            .Field("adProviderSdkKey", &GameSettings::adProviderSdkKey)
            .Field("adSdkAppKey", &GameSettings::adSdkAppKey)
            .Field("adSdkAppKey_iOS", &GameSettings::adSdkAppKey_iOS)
            .Field("adSdkAppKey_AltAndroidStore", &GameSettings::adSdkAppKey_AltAndroidStore)
            .Field("notifications", &GameSettings::notifications);
    }
};

ENGINE_DEFINE_TYPE(GameSettings, "ORVANE.Utilities.GameSettings") { GameSettingsFields::Declare(type); }

void GameSettings::SoundStatus(bool value) {
    soundStatus = value;
    Overrides::OrvanePrefs::SetBool("Sound", value);
}

void GameSettings::TakeSavedSoundStatus() {
    if (!engine::Prefs::HasKey("Sound")) return;
    try {
        // When GetBool throws, the assignment does not take place, so soundStatus keeps the value
        // it had and the only effect is a warning.
        soundStatus = Overrides::OrvanePrefs::GetBool("Sound", soundStatus);
    } catch (const Overrides::FormatException& error) {
        engine::Debug::LogWarning(std::string(error.what()) + "; the settings' own sound state is used");
    }
}

Notification GameSettings::GetRandomNotification() const {
    // An empty list leaves no valid index to draw, so the caller gets a default-constructed
    // Notification and has to cope with one.
    if (notifications.empty()) {
        engine::Debug::LogWarning("GameSettings has no notifications to choose from.");
        return {};
    }
    // The size is passed as the upper bound, so this relies on Range leaving that bound out: three
    // entries must give 0, 1 or 2.
    const int index = engine::Engine::current().random().Range(0, int(notifications.size()));
    return notifications[size_t(index)];
}

}  // namespace ORVANE::Utilities
