/*
 * Registers the source's fields and operations, and turns its calls into requests to the
 * SoundServer, which keeps the voices. Starting a sound goes through CanPlay, which looks the
 * server up once; the other calls take a null server to mean that nothing was ever played.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/SoundServer.h"
#include "platform/core/Debug.h"
#include "platform/resources/AudioClip.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // A source with no clip is passed over silently, also when OnEnable calls this, whereas
    // PlayOneShot logs an error.
    if (!clip || !CanPlay("Play")) return;
    server_->Start(*this, *clip, 1, true, loop);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogError("PlayOneShot on '" + name() + "' was called with no clip.");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Not being the main voice, it replaces nothing, and the source's loop flag is not applied.
    server_->Start(*this, *oneShot, volumeScale, false, false);
}

void AudioSource::Stop() {
    if (server_) server_->StopAll(*this);
}

bool AudioSource::isPlaying() const { return server_ && server_->IsPlaying(*this); }

float AudioSource::time() const { return server_ ? server_->MainVoiceTime(*this) : 0; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const char* call) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string(call) + " on '" + name() +
                          "': the sound source is disabled or its object inactive.");
        return false;
    }
    if (!server_) server_ = &engine().Service<SoundServer>();
    return true;
}

}  // namespace engine
