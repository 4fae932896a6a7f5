#pragma once
#include "platform/input/TouchControl.h"

namespace engine {

// A touch pad for looking around: the axes are how far the finger moved since the last frame,
// in pixels times `sensitivity` (X right positive, Y up positive), 0 while it rests.
class TouchPad : public TouchControl {
    ENGINE_TYPE(TouchPad, TouchControl)
public:
    float sensitivity() const { return sensitivity_; }
    void SetSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

protected:
    Vector2 Track(Vector2 start, Vector2 last, Vector2 screenPoint) const override;
    Vector2 Held(Vector2 axes) const override { return axes; }

private:
    friend struct TouchPadFields;
    float sensitivity_ = 0.1f;
};

}  // namespace engine
