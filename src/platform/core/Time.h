#pragma once
#include "platform/core/Engine.h"

namespace engine {

// The current engine's clock, for game code that reads the time the way scripts do.
struct Time {
    static float deltaTime() { return clock().deltaTime(); }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
    static float time() { return clock().time(); }
    static float unscaledTime() { return clock().unscaledTime(); }
    static float timeSinceLevelLoad() { return clock().timeSinceLevelLoad(); }
    static float fixedDeltaTime() { return clock().fixedDeltaTime(); }
    static void SetFixedDeltaTime(float seconds) { clock().SetFixedDeltaTime(seconds); }
    static float timeScale() { return clock().timeScale(); }
    static void SetTimeScale(float scale) { clock().SetTimeScale(scale); }
    static uint64_t frameCount() { return clock().frameCount(); }

private:
    static Clock& clock() { return Engine::current().clock(); }
};

}  // namespace engine
