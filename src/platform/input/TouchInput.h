#pragma once

namespace engine {

// Settings of the touch-control layer that apply to every joystick and touch pad of the current engine.
class TouchInput {
public:
    TouchInput() = delete;
    // True: touches that start over a user-interface widget are still reported as gestures.
    static bool uiCompatibility();
    static void SetUICompatibility(bool enabled);
};

}  // namespace engine
