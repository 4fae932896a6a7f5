/*
 * Steps the engine at a fixed rate, applying the script steps that are due before each frame.
 */
#include "SimFrameLoop.h"

#include "SimInput.h"
#include "SimScript.h"
#include "platform/core/Engine.h"

void RunSimFrames(engine::Engine& engine, const SimScript& script, SimInput& input, int frames,
                  const std::function<void(int frame)>& afterFrame, const std::function<void()>& beforeFrame) {
    size_t nextStep = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        const double startOfFrame = double(frame - 1) / kSimFramesPerSecond;
        input.BeginFrame();
        // The small margin absorbs rounding in the division. A step at 0.05 s misses frame 2
        // (0.033) and runs before frame 3 (0.067).
        while (nextStep < script.steps.size() && script.steps[nextStep].at <= startOfFrame + 1e-9) {
            input.Apply(script.steps[nextStep++]);
        }
        if (beforeFrame) beforeFrame();
        engine.Step(1.0 / kSimFramesPerSecond);
        afterFrame(frame);
    }
}
