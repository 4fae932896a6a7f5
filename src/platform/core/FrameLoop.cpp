/*
 * Steps an engine through frames, either a fixed count at a fixed length or paced by a wall clock
 * until a callback says stop. The paced loop takes time only through WallClock, so the clock
 * passed in decides both frame lengths and waits.
 */
#include "platform/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"

namespace engine {

double SteadyWallClock::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyWallClock::SleepUntil(double seconds) {
    using namespace std::chrono;
    // The cast is needed because the steady clock counts in its own ticks; `seconds` must be on
    // the same scale as NowSeconds.
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

void RunHeadless(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(Clock::kHeadlessFrameSeconds);
}

void RunRealTime(Engine& engine, WallClock& clock, const std::function<bool()>& keepGoing) {
    RunRealTime(engine, clock, keepGoing, {}, {});
}

void RunRealTime(Engine& engine, WallClock& clock, const std::function<bool()>& keepGoing,
                 const std::function<void(double unscaledSeconds)>& beforeFrame,
                 const std::function<void()>& afterFrame) {
    double frameStart = clock.NowSeconds();
    double previousStart = frameStart;
    bool first = true;
    while (keepGoing()) {
        frameStart = clock.NowSeconds();
        // The first frame has no predecessor; it counts as one headless frame.
        const double seconds = first ? Clock::kHeadlessFrameSeconds : frameStart - previousStart;
        if (beforeFrame) beforeFrame(seconds);
        engine.Step(seconds);
        if (afterFrame) afterFrame();
        first = false;
        previousStart = frameStart;
        // Read after Step, so a rate changed during a frame already governs that frame's wait.
        const int rate = engine.clock().targetFrameRate();
        if (rate > 0) {
            // Counted from the frame's start, so work time is included: at rate 50, a frame begun
            // at 10.00 is due at 10.02. A late frame is followed at once by the next.
            const double due = frameStart + 1.0 / rate;
            if (clock.NowSeconds() < due) clock.SleepUntil(due);
        }
    }
}

}  // namespace engine
