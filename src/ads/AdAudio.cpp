/*
 * Drives the one global listener pause and keeps no state of its own.
 */
#include "ads/AdAudio.h"

#include "foundation/GameSettings.h"
#include "platform/audio/AudioListener.h"

namespace ORVANE::Ads {

void AdAudio::Hold() { engine::AudioListener::SetPause(true); }

// A true SoundStatus means muted, so it serves as the pause flag unchanged.
void AdAudio::Release() { engine::AudioListener::SetPause(Utilities::GameSettings::Instance().SoundStatus()); }

}  // namespace ORVANE::Ads
