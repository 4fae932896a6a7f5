#pragma once
#include "platform/core/Component.h"

namespace engine {

class AudioClip;
class SoundServer;

// Plays sounds from its object: its own clip (Play), and any clip once on top of that
// (PlayOneShot). It is playing while any of its sounds is. Sounds run in real time whatever the
// time scale; the audio pause (AudioListener) holds them without ending them, so a held
// source still reads as playing. Disabling the source, deactivating or destroying its object
// stops everything it plays; enabling it plays its clip again when playOnAwake is set.
class AudioSource : public Component {
    ENGINE_TYPE(AudioSource, Component)
public:
    AudioClip* clip = nullptr;
    float volume = 1;   // 0..1, read every frame
    float pitch = 1;    // playback speed, read every frame; its sign is ignored
    bool loop = false;  // taken when Play starts the clip
    bool mute = false;
    bool playOnAwake = true;

    // Starts the clip from its beginning, replacing the clip's previous playing; one-shots go on.
    void Play();
    // Plays `oneShot` once at volume x volumeScale, alongside whatever else plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Ends the clip and every one-shot.
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip since Play; 0 when the clip is not playing.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* call);  // also finds the service
    SoundServer* server_ = nullptr;  // found on the first play
};

}  // namespace engine
