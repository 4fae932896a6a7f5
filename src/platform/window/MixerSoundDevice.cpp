/*
 * Maps the sound server's voices onto a fixed set of SDL_mixer channels. Two tables link them,
 * voice to channel and channel to voice, and a voice counts as playing only while both agree,
 * because the mixer reuses channels whose sound has ended. Decoded files are cached by path until
 * the device is destroyed. When the output cannot be opened, the other calls do nothing audible.
 */
#include "platform/window/MixerSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/resources/AudioClip.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's whole steps and clamps first: 0.5 becomes 64 of 128, and 1.7 becomes
// 128.
int MixerVolume(VoiceMix mix) { return int(std::lround(std::clamp(mix.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerSoundDevice::MixerSoundDevice(std::ostream& notes) : notes_(notes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        notes_ << "no sound: " << SDL_GetError() << "\n";
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        notes_ << "no sound: " << Mix_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL_mixer marks a paused channel with the current tick count, so a pause in the first
    // millisecond after SDL started (tick 0) would not hold: let that millisecond pass.
    while (SDL_GetTicks64() == 0) {
    }
    Mix_AllocateChannels(kChannels);
    // Voice 0 marks a channel that no voice holds.
    channelVoice_.assign(kChannels, 0);
    opened_ = true;
}

MixerSoundDevice::~MixerSoundDevice() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    // Channels are halted above so that none is still playing a chunk as it is freed. Entries for
    // files that failed to load are null, which Mix_FreeChunk ignores.
    for (const auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundDevice::Preload(const std::filesystem::path& folder) {
    if (!opened_) return;
    // With an error code, a missing or unreadable folder ends the loop instead of throwing.
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const auto extension = entry->path().extension();
        if (entry->is_regular_file(error) && (extension == ".wav" || extension == ".ogg")) ChunkFor(entry->path());
    }
}

Mix_Chunk* MixerSoundDevice::ChunkFor(const std::filesystem::path& path) {
    // Normalising lets different spellings share one entry: sounds/../a.wav and a.wav both become
    // a.wav.
    const std::string file = path.lexically_normal().string();
    if (auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) notes_ << "cannot play " << file << ": " << Mix_GetError() << "\n";
    chunks_[file] = chunk;  // a clip that fails stays silent rather than failing every time
    return chunk;
}

// Suppose voice 7 ends on channel 3 and voice 9 then starts there. The first table still sends 7
// to 3, but the second now names 9, so 7 gets -1 and cannot disturb the new sound.
int MixerSoundDevice::ChannelOf(VoiceId voice) const {
    const auto found = channels_.find(voice);
    if (found == channels_.end()) return -1;
    // The channel may since have gone to another voice.
    return channelVoice_[size_t(found->second)] == voice ? found->second : -1;
}

void MixerSoundDevice::StartVoice(VoiceId voice, const AudioClip& clip, bool loop, VoiceMix mix) {
    if (!opened_) return;
    Mix_Chunk* chunk = ChunkFor(clip.path());
    if (!chunk) return;
    // The first -1 asks for any free channel; the last argument counts repeats, -1 being endless
    // and 0 a single play.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this voice is not heard
    // A channel keeps the volume of its previous sound, so it is set for every new voice.
    Mix_Volume(channel, MixerVolume(mix));
    // A voice started during the global pause must be held too, or it would sound until the next
    // PauseAll.
    if (paused_) Mix_Pause(channel);
    channels_[voice] = channel;
    channelVoice_[size_t(channel)] = voice;
}

void MixerSoundDevice::MixVoice(VoiceId voice, VoiceMix mix) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(mix));
}

void MixerSoundDevice::StopVoice(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoice_[size_t(channel)] = 0;
    }
    channels_.erase(voice);
}

void MixerSoundDevice::PauseAll(bool paused) {
    // Recorded even when there is no output; StartVoice reads it for voices that begin later.
    paused_ = paused;
    if (!opened_) return;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

}  // namespace engine
