#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/ui/BoundCalls.h"

namespace engine {

// An on-screen touch control (a virtual joystick, a touch pad): it takes one finger at a time
// that starts inside its area (its rectangle, or the whole screen without one) and turns it into
// an X and a Y axis value. The input service hands it the touches; headless runs hold the axes
// directly. A touch that starts over a user-interface widget is refused unless
// TouchInput::uiCompatibility() is on.
//
// The start and end of a touch raise `touchStarted` / `touchEnded` for code and run the bound
// calls `onTouchStart` / `onTouchEnd` of the scene. A control that is disabled or deactivated lets
// its touch go silently, with the axes at 0.
class TouchControl : public Component {
    ENGINE_TYPE(TouchControl, Component)
public:
    float axisX() const { return axes_.x; }
    float axisY() const { return axes_.y; }
    Vector2 axes() const { return axes_; }
    bool isTouched() const { return touched_; }

    Event<> touchStarted;
    Event<> touchEnded;
    BoundCalls<>& onTouchStart() { return onTouchStart_; }
    BoundCalls<>& onTouchEnd() { return onTouchEnd_; }

    bool Covers(Vector2 screenPoint) const;
    // A finger comes down at `screenPoint`. False when refused: the control is already touched,
    // is not active and enabled, or the touch starts over a widget without UI compatibility.
    bool BeginTouch(Vector2 screenPoint, bool overWidget = false);
    // Where the finger is this frame (moved or not).
    void MoveTouch(Vector2 screenPoint);
    void EndTouch();

    // Headless: keeps the axes at `axes` (as far as the control allows) until released, starting
    // a touch first when none is on. False when the touch is refused.
    bool Hold(Vector2 axes, bool overWidget = false);
    void Release() { EndTouch(); }

protected:
    void OnDisable() override;
    // The axes for the finger at `screenPoint`, having started at `start` and last been at `last`.
    virtual Vector2 Track(Vector2 start, Vector2 last, Vector2 screenPoint) const = 0;
    // The axes a headless hold asks for, as this control can show them.
    virtual Vector2 Held(Vector2 axes) const = 0;
    // Where a headless touch is taken to start: the middle of the control's area.
    Vector2 centre() const;

private:
    friend struct TouchControlFields;
    Vector2 axes_;
    bool touched_ = false;
    bool held_ = false;
    Vector2 start_;
    Vector2 last_;
    BoundCalls<> onTouchStart_;
    BoundCalls<> onTouchEnd_;
};

}  // namespace engine
