/*
 * Keeps a list of voices and drives the sound device from it. Every voice carries its source's id,
 * its clip's length and its position, so its end is worked out here and never asked of the device.
 * BeginFrame first matches the pause to the listener's, then advances the voices. Wherever a voice
 * is dropped from the list, the device is told to stop it first.
 */
#include "platform/audio/SoundServer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/AudioClip.h"

namespace engine {
namespace {

// Summed frame times fall a hair short of a clip's length; a voice this close to its end has ended.
constexpr double kEndTolerance = 1e-6;

}  // namespace

// The device is still called here, so an installed one must outlive the server or be replaced
// beforehand.
SoundServer::~SoundServer() {
    for (const Voice& voice : voices_) device_->StopVoice(voice.id);
}

void SoundServer::SetDevice(SoundDevice* device) {
    device_ = device ? device : &silence_;
    // SyncPause speaks to the device only on a change, so a new device must be told the current
    // state now.
    device_->PauseAll(paused_);
}

VoiceId SoundServer::Start(const AudioSource& source, const AudioClip& clip, float volumeScale, bool main, bool loop) {
    if (main) {
        std::erase_if(voices_, [&](const Voice& voice) {
            const bool replaced = voice.main && voice.source == source.id();
            if (replaced) device_->StopVoice(voice.id);
            return replaced;
        });
    }
    // Done before StartVoice, so a sound started right after SetPause(true) in the same frame
    // starts held.
    SyncPause();
    const Voice voice{.id = nextId_++,
                      .source = source.id(),
                      .length = clip.length(),
                      .volumeScale = volumeScale,
                      .main = main,
                      .loop = main && loop,
                      .mix = MixFor(source, volumeScale)};
    voices_.push_back(voice);
    device_->StartVoice(voice.id, clip, voice.loop, voice.mix);
    return voice.id;
}

void SoundServer::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) {
        const bool owned = voice.source == source.id();
        if (owned) device_->StopVoice(voice.id);
        return owned;
    });
}

bool SoundServer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) { return voice.source == source.id(); });
}

float SoundServer::MainVoiceTime(const AudioSource& source) const {
    for (const Voice& voice : voices_) {
        if (voice.main && voice.source == source.id()) return float(voice.position);
    }
    return 0;
}

void SoundServer::BeginFrame() {
    SyncPause();
    if (!paused_ && !voices_.empty()) Advance(engine_.clock().unscaledDeltaTime());
}

void SoundServer::Advance(double seconds) {
    std::erase_if(voices_, [&](Voice& voice) {
        const auto* source = static_cast<const AudioSource*>(engine_.FindComponent(voice.source));
        const bool playing = source && AdvanceVoice(voice, *source, seconds);
        if (!playing) device_->StopVoice(voice.id);
        return !playing;
    });
}

bool SoundServer::AdvanceVoice(Voice& voice, const AudioSource& source, double seconds) {
    // A pitch of -2 moves forward at double speed, and a pitch of 0 keeps the voice where it is.
    voice.position += seconds * std::abs(source.pitch);
    if (voice.loop) {
        // With a length of 2, position 2.3 wraps to 0.3. A zero length is skipped because fmod by
        // zero gives NaN.
        if (voice.length > 0) voice.position = std::fmod(voice.position, double(voice.length));
    } else if (voice.position + kEndTolerance >= voice.length) {
        return false;
    }
    const VoiceMix mix = MixFor(source, voice.volumeScale);
    if (mix != voice.mix) {
        voice.mix = mix;
        device_->MixVoice(voice.id, mix);
    }
    return true;
}

void SoundServer::SyncPause() {
    if (AudioListener::pause() == paused_) return;
    paused_ = !paused_;
    device_->PauseAll(paused_);
}

VoiceMix SoundServer::MixFor(const AudioSource& source, float volumeScale) {
    // Only the source's volume is clamped: volume 0.8 with scale 2 gives 1.6. A muted voice still
    // advances and ends on time.
    const float volume = source.mute ? 0 : std::clamp(source.volume, 0.0f, 1.0f) * volumeScale;
    return {.volume = volume, .pitch = source.pitch};
}

}  // namespace engine
