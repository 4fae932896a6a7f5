#pragma once
#include <cstdint>

namespace engine {

// The engine's one source of time. The host drives it, a frame at a time: with the wall clock
// when playing, with fixed 1/30 s steps in headless runs and tests.
class Clock {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 30.0;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Starts a frame that took `unscaledSeconds` of real time.
    void BeginFrame(double unscaledSeconds);
    // Takes one fixed step from the accumulated game time, if a whole one is there.
    bool TakeFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }
    void ResetSceneTime() { timeSinceLevelLoad_ = 0; }

    // During fixed-step hooks the frame time reads as the fixed step, as physics code expects.
    float deltaTime() const { return float(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
    float time() const { return float(time_); }
    float unscaledTime() const { return float(unscaledTime_); }
    double timeExact() const { return time_; }
    double unscaledTimeExact() const { return unscaledTime_; }
    float fixedTime() const { return float(fixedTime_); }
    float timeSinceLevelLoad() const { return float(timeSinceLevelLoad_); }
    uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float fixedDeltaTime() const { return float(fixedDeltaTime_); }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    double timeSinceLevelLoad_ = 0;
    double fixedDeltaTime_ = 0.02;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
