#pragma once
#include <algorithm>

#include "platform/core/Engine.h"

// Where a played frame's real time went: drawing and showing the picture (the buffer swap
// included), the physics steps, and everything else the frame ran (the game's logic).
struct FrameSplit {
    double logic = 0;
    double physics = 0;
    double render = 0;

    // The engine's step times cover the drawing, which the host times on its own.
    static FrameSplit Of(const engine::StepTimes& times, double renderSeconds) {
        return {std::max(0.0, times.step - times.physics - renderSeconds), times.physics, renderSeconds};
    }
    double game() const { return logic + physics; }
};
