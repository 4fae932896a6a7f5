/*
 * Keeps the audio listener's pause state and the shared game settings in step, and opens the web
 * pages whose addresses those settings hold. At start the state flows from settings to listener;
 * on a toggle it flows from listener to settings.
 */
#include "foundation/SettingsManager.h"

#include "foundation/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/system/Application.h"

namespace ORVANE::Utilities {

using engine::Application;
using engine::AudioListener;

ENGINE_DEFINE_TYPE(SettingsManager, "ORVANE.Utilities.SettingsManager") {
    type.Operation("ToggleSound", &SettingsManager::ToggleSound)
        .Operation("OpenPrivacyPolicy", &SettingsManager::OpenPrivacyPolicy)
        .Operation("OpenAppURL", &SettingsManager::OpenAppURL)
        .Operation("OpenMoreGames", &SettingsManager::OpenMoreGames);
}

void SettingsManager::Start() {
    GameSettings& settings = GameSettings::Instance();
    // The saved status must be taken before SoundStatus is read on the next line, or the listener
    // would get the earlier value.
    settings.TakeSavedSoundStatus();
    // A true status means paused, that is, silent.
    AudioListener::SetPause(settings.SoundStatus());
}

void SettingsManager::ToggleSound() {
    AudioListener::SetPause(!AudioListener::pause());
    // Reads the listener back after the flip, so the settings record the state actually in force.
    GameSettings::Instance().SoundStatus(AudioListener::pause());
}

// Only the Android addresses are used; the other platform's fields stay for the authored asset.
void SettingsManager::OpenPrivacyPolicy() { Application::OpenURL(GameSettings::Instance().url_Android_PrivacyPolicy); }
void SettingsManager::OpenAppURL() { Application::OpenURL(GameSettings::Instance().url_Android); }
void SettingsManager::OpenMoreGames() { Application::OpenURL(GameSettings::Instance().url_Android_MoreGames); }

}  // namespace ORVANE::Utilities
