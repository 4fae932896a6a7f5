#pragma once

namespace engine {

// The current engine's audio pause: while set, every sound source of that engine is silenced and held.
// The sound service reads it each frame.
class AudioListener {
public:
    AudioListener() = delete;
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
