#pragma once
#include "platform/input/TouchControl.h"

namespace engine {

// A virtual joystick that appears where the finger comes down: the handle follows the finger
// up to `radius` pixels away, and the axes are the handle's offset over the radius (-1..1 each,
// together never longer than 1). Offsets shorter than `deadZone` (a fraction of the radius) read 0.
// Horizontal is X (right positive), vertical is Y (up positive).
class Joystick : public TouchControl {
    ENGINE_TYPE(Joystick, TouchControl)
public:
    float Horizontal() const { return axisX(); }
    float Vertical() const { return axisY(); }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone) { deadZone_ = deadZone; }

protected:
    Vector2 Track(Vector2 start, Vector2 last, Vector2 screenPoint) const override;
    Vector2 Held(Vector2 axes) const override;

private:
    friend struct JoystickFields;
    float radius_ = 100;
    float deadZone_ = 0;
};

}  // namespace engine
