#pragma once
#include <functional>

namespace engine {
class Engine;
}
class SimInput;
struct SimScript;

constexpr int kSimFramesPerSecond = 30;

// Runs `frames` frames of 1/30 s of real time. A script step runs before the first frame that
// starts at or after its time; `beforeFrame`, when given, runs after the due steps (the bot's
// fingers); `afterFrame` sees each frame (numbered from 1) once it is done.
void RunSimFrames(engine::Engine& engine, const SimScript& script, SimInput& input, int frames,
                  const std::function<void(int frame)>& afterFrame,
                  const std::function<void()>& beforeFrame = {});
