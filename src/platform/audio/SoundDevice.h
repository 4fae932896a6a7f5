#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// One sound being played: a source's clip or one of its one-shots. Ids are never reused.
using VoiceId = uint32_t;

struct VoiceMix {
    float volume = 1;  // 0..1 for a source's own clip; one-shots may go above
    float pitch = 1;   // playback speed
    bool operator==(const VoiceMix&) const = default;
};

// What the sound service asks of the machine's sound output. The service decides when every
// voice ends (from the clip's length), so a device only starts, adjusts and stops voices.
// A device is told about every voice the service starts while it is installed.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Starts `clip` from its beginning, over and over until stopped when `loop` is set. A voice
    // started while everything is paused starts held.
    virtual void StartVoice(VoiceId voice, const AudioClip& clip, bool loop, VoiceMix mix) = 0;
    virtual void MixVoice(VoiceId voice, VoiceMix mix) = 0;
    // Also called for voices that have already finished on their own.
    virtual void StopVoice(VoiceId voice) = 0;
    // Silences and holds every voice, or lets them all go on.
    virtual void PauseAll(bool paused) = 0;
};

// The headless default: nothing is heard.
class NullSoundDevice final : public SoundDevice {
public:
    void StartVoice(VoiceId, const AudioClip&, bool, VoiceMix) override {}
    void MixVoice(VoiceId, VoiceMix) override {}
    void StopVoice(VoiceId) override {}
    void PauseAll(bool) override {}
};

}  // namespace engine
