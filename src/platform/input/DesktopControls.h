#pragma once
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/input/InputState.h"

namespace engine {

class Engine;
class KeyShortcut;
class TouchControl;

// A keyboard and mouse standing in for the touch screen, on top of a frame's input:
//   - W/A/S/D or the arrow keys hold the virtual joystick at their direction (a diagonal is as
//     long as a straight push); letting go of the last one lifts the finger.
//   - Moving the mouse with its right button held looks: the touch pad is held at the mouse's
//     motion this frame (screen pixels) times the pad's sensitivity.
//   - The left button is a finger (InputServer::kMouseFinger): it drags the joystick or the pad
//     it comes down on and presses widgets; one that lands on neither presses the key
//     shortcuts that take pointer misses.
//   - A key held presses the widgets whose KeyShortcut names it.
// The input server runs it each frame once the frame's touches have been handed out.
class DesktopControls {
public:
    explicit DesktopControls(Engine& engine) : engine_(engine) {}

    void Apply(const InputState& frame);
    // The mouse's finger came down on nothing: press or release the shortcuts that take misses.
    void PointerMissed(bool down);

    // The joystick direction W/A/S/D and the arrows give, (0, 0) when none or opposite keys are held.
    static Vector2 KeyAxes(const ButtonStates<kKeyCodeCount>& keys);

private:
    void MoveStick(const InputState& frame);
    void Look(const InputState& frame);
    void PressShortcuts(const InputState& frame);
    void Press(KeyShortcut& shortcut, bool down);

    Engine& engine_;
    Ref<TouchControl> stick_;  // the joystick the keys hold, while they hold it
    Ref<TouchControl> pad_;    // the pad the right button holds
    Vector2 lastMouse_;
    bool missPressed_ = false;
    std::unordered_map<const KeyShortcut*, int> pressed_;  // shortcut -> its pointer id
    int nextPointer_ = -100;                               // below the ids fingers and the mouse use
};

}  // namespace engine
