#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundDevice.h"

struct Mix_Chunk;

namespace engine {

// The sound server's voices played through SDL2_mixer: each voice on a mixer channel of its
// own, at its volume, looping when asked; the global pause holds every channel. Clips are read
// from their files when first played (or preloaded) and kept. Playback speed (pitch) is not applied: the mixer
// plays every clip at its own rate.
class MixerSoundDevice : public SoundDevice {
public:
    // Opens the machine's sound output; `opened()` is false (and nothing is heard) when it cannot.
    explicit MixerSoundDevice(std::ostream& notes);
    ~MixerSoundDevice() override;
    MixerSoundDevice(const MixerSoundDevice&) = delete;
    MixerSoundDevice& operator=(const MixerSoundDevice&) = delete;

    bool opened() const { return opened_; }
    // Decodes every .wav and .ogg file under `folder` now, so that no frame stalls reading one
    // the first time it plays.
    void Preload(const std::filesystem::path& folder);

    void StartVoice(VoiceId voice, const AudioClip& clip, bool loop, VoiceMix mix) override;
    void MixVoice(VoiceId voice, VoiceMix mix) override;
    void StopVoice(VoiceId voice) override;
    void PauseAll(bool paused) override;

private:
    Mix_Chunk* ChunkFor(const std::filesystem::path& file);
    int ChannelOf(VoiceId voice) const;

    std::ostream& notes_;
    bool opened_ = false;
    bool paused_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file
    std::unordered_map<VoiceId, int> channels_;           // voice -> its channel
    std::vector<VoiceId> channelVoice_;                   // channel -> the voice last started on it
};

}  // namespace engine
