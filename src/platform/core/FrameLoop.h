#pragma once
#include <functional>

namespace engine {

class Engine;

// Where a playing host reads the wall clock and waits for the next frame. Tests pass a fake.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double NowSeconds() = 0;
    virtual void SleepUntil(double seconds) = 0;
};

// The machine's steady clock.
class SteadyWallClock : public WallClock {
public:
    double NowSeconds() override;
    void SleepUntil(double seconds) override;
};

// Headless: `frames` frames of exactly 1/30 s each.
void RunHeadless(Engine& engine, int frames);

// Playing: each frame lasts the real time since the last one began; with a target frame rate
// set, a frame that ends early waits out the rest of its share. Runs while `keepGoing` says so;
// it is asked before every frame.
void RunRealTime(Engine& engine, WallClock& clock, const std::function<bool()>& keepGoing);
// The same, telling the host each frame's length just before it runs and when it is done (a
// recorder keeps both).
void RunRealTime(Engine& engine, WallClock& clock, const std::function<bool()>& keepGoing,
                 const std::function<void(double unscaledSeconds)>& beforeFrame,
                 const std::function<void()>& afterFrame);

}  // namespace engine
