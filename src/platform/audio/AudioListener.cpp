#include "platform/audio/AudioListener.h"

namespace engine {
namespace {

bool& Paused() {
    static bool paused = false;
    return paused;
}

}  // namespace

bool AudioListener::pause() { return Paused(); }
void AudioListener::SetPause(bool paused) { Paused() = paused; }

}  // namespace engine
