#include "platform/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = std::min(unscaledSeconds, kMaximumDeltaTime) * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    timeSinceLevelLoad_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

bool Clock::TakeFixedStep() {
    // A tolerance of a ten-thousandth of a step keeps steps set from floats (0.05 x 0.02)
    // from losing a step to rounding.
    if (fixedDeltaTime_ <= 0 || fixedAccumulator_ + fixedDeltaTime_ * 1e-4 < fixedDeltaTime_) {
        inFixedStep_ = false;
        return false;
    }
    fixedAccumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
