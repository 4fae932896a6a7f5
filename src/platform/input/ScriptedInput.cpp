/*
 * Queues scripted actions between polls and turns them into one frame's state in Poll. Keys and
 * mouse buttons share Script, whose bit sets hold what goes down or up on the next frame and what
 * goes up on the one after. Fingers carry flags instead, so that Began and Ended each get a frame
 * of their own.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

size_t MouseButton(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        throw std::out_of_range("mouse button " + std::to_string(button) + " (there are 0, 1 and 2)");
    }
    return size_t(button);
}

}  // namespace

template <size_t Count>
void ScriptedInput::Script<Count>::Advance(ButtonStates<Count>& frame) {
    // A key already held is not reported as pressed again; likewise a release below counts only
    // for a key that is down. Downs are applied before ups, so a tap, which queues both, shows as
    // pressed and released but not held.
    frame.pressed = goDown & ~held;
    held |= goDown;
    frame.released = goUp & held;
    held &= ~goUp;
    frame.held = held;
    goDown.reset();
    // A press queues its release in goUpLater; moving it here puts the release one frame after the
    // press.
    goUp = goUpLater;
    goUpLater.reset();
}

void ScriptedInput::PressKey(KeyCode key) { keys_.Press(size_t(key)); }
void ScriptedInput::TapKey(KeyCode key) { keys_.Tap(size_t(key)); }
void ScriptedInput::HoldKey(KeyCode key) { keys_.Hold(size_t(key)); }
void ScriptedInput::ReleaseKey(KeyCode key) { keys_.Release(size_t(key)); }

void ScriptedInput::PressMouseButton(int button) { mouseButtons_.Press(MouseButton(button)); }
void ScriptedInput::HoldMouseButton(int button) { mouseButtons_.Hold(MouseButton(button)); }
void ScriptedInput::ReleaseMouseButton(int button) { mouseButtons_.Release(MouseButton(button)); }

ScriptedInput::Finger* ScriptedInput::FindFinger(int fingerId) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& finger) { return finger.touch.fingerId == fingerId; });
    return found == fingers_.end() ? nullptr : &*found;
}

// A finger stays in the list until the poll that reports it Ended, so starting the same id right
// after EndTouch throws.
void ScriptedInput::BeginTouch(int fingerId, Vector2 position, bool overWidget) {
    if (FindFinger(fingerId)) throw std::invalid_argument("finger " + std::to_string(fingerId) + " is already down");
    fingers_.push_back({{fingerId, position, TouchPhase::Began, overWidget}, position});
}

void ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
    if (Finger* finger = FindFinger(fingerId)) finger->touch.position = position;
}

void ScriptedInput::EndTouch(int fingerId) {
    if (Finger* finger = FindFinger(fingerId)) finger->ending = true;
}

void ScriptedInput::Poll(InputState& state) {
    keys_.Advance(state.keys);
    mouseButtons_.Advance(state.mouseButtons);
    state.mousePosition = mousePosition_;
    for (Finger& finger : fingers_) {
        Touch& touch = finger.touch;
        // Tested before ending, so a finger ended before its first poll still shows Began on one
        // frame and Ended on the next.
        if (!finger.begun) {
            touch.phase = TouchPhase::Began;
            finger.begun = true;
        } else if (finger.ending) {
            touch.phase = TouchPhase::Ended;
        } else {
            // Compares with the last position a frame saw: a finger moved away and back between
            // two polls is Stationary.
            touch.phase = touch.position == finger.reported ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        finger.reported = touch.position;
        state.touches.push_back(touch);
    }
    std::erase_if(fingers_, [](const Finger& finger) { return finger.touch.phase == TouchPhase::Ended; });
}

}  // namespace engine
