#pragma once

namespace engine {

// The global audio pause: while set, every sound source is silenced and held.
// The sound server reads it each frame.
class AudioListener {
public:
    AudioListener() = delete;
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
