#pragma once
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

class TouchControl;

// The engine's input: at the start of every frame it polls its source once and keeps what it
// reported for the whole frame (the Input facade reads it). Then it hands each new touch to the
// top-most touch control whose area holds it, and gives the user interface the left mouse
// button and every touch no control took, as pointer presses. A touch over a widget reaches the
// widget, and a touch control as well only with UI compatibility on.
//
// Without another source it reads its own scripted one: engine.Service<InputServer>().scripted().
//
// With the desktop controls on (a window host, and the replay of what it recorded) the left
// mouse button is a finger of its own, kMouseFinger, routed as touches are, and the keyboard and
// right-button drag stand in for the touch controls (DesktopControls).
class InputServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Input;
    static constexpr int kMouseFinger = -1;
    explicit InputServer(Engine& engine) : engine_(engine), desktop_(engine) {}

    void SetDesktopControls(bool on) { desktopOn_ = on; }
    bool desktopControls() const { return desktopOn_; }

    // Not owned; null goes back to the scripted source.
    void SetSource(InputSource* source) { source_ = source; }
    ScriptedInput& scripted() { return scripted_; }
    const InputState& state() const { return state_; }

    void BeginFrame() override;

    // Whether a touch starting at `point` starts over a widget, for sources that report touches:
    // a widget is under it, other than the picture of the touch control that lies there (a
    // joystick drawn on screen takes its own touches).
    bool OverWidget(Vector2 point) const;

private:
    void RouteTouch(const Touch& touch);
    void BeginTouch(const Touch& touch);
    TouchControl* ControlAt(Vector2 point) const;
    void RouteMouse();
    void RouteMouseFinger();

    Engine& engine_;
    ScriptedInput scripted_;
    InputSource* source_ = nullptr;
    InputState state_;
    std::unordered_map<int, Ref<TouchControl>> controlTouches_;  // by finger
    std::unordered_set<int> pointerTouches_;                     // fingers the user interface has
    bool desktopOn_ = false;
    DesktopControls desktop_;
    bool mouseMissed_ = false;  // the mouse's finger came down on no widget and no control
};

}  // namespace engine
