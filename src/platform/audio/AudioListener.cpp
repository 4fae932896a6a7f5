/*
 * Keeps the pause flag in engine-local storage, so reading and setting it reach the same flag,
 * initially unset.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/EngineLocal.h"

namespace engine {
namespace {

struct Pause {
    bool paused = false;
};

bool& Paused() { return EngineLocal<Pause>().paused; }

}  // namespace

bool AudioListener::pause() { return Paused(); }
void AudioListener::SetPause(bool paused) { Paused() = paused; }

}  // namespace engine
