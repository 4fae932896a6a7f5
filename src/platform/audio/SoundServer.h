#pragma once
#include <vector>

#include "platform/audio/SoundDevice.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioSource;

// Keeps the engine's playing voices and times them in real time: at the start of each frame
// every voice moves on by the frame's unscaled time (times its source's pitch), whatever the
// time scale, and a voice that reaches its clip's end stops. While the audio pause
// (AudioListener) is set no voice moves on. Voices belong to sources by id, so a source that
// is gone simply loses its voices.
class SoundServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Sound;
    explicit SoundServer(Engine& engine) : engine_(engine) {}
    ~SoundServer() override;

    // Not owned; null puts back the silent default. Voices already playing stay unheard on
    // the new device, so install it before anything plays.
    void SetDevice(SoundDevice* device);

    // `main` is the source's own clip: it replaces the source's previous main voice and loops
    // when `loop` is set. Other voices are one-shots.
    VoiceId Start(const AudioSource& source, const AudioClip& clip, float volumeScale, bool main, bool loop);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the clip of the source's main voice; 0 when it has none.
    float MainVoiceTime(const AudioSource& source) const;
    size_t voiceCount() const { return voices_.size(); }

    void BeginFrame() override;
    void EndFrame() override { SyncPause(); }

private:
    struct Voice {
        VoiceId id;
        Handle source;
        float length;  // the clip's, kept so the clip itself is never read after the start
        float volumeScale;
        double position = 0;
        bool main;
        bool loop;
        VoiceMix mix;
    };
    void Advance(double seconds);
    // False when the voice has ended.
    bool AdvanceVoice(Voice& voice, const AudioSource& source, double seconds);
    void SyncPause();
    static VoiceMix MixFor(const AudioSource& source, float volumeScale);

    Engine& engine_;
    NullSoundDevice silence_;
    SoundDevice* device_ = &silence_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace engine
