/*
 * Turns key and mouse state into holds on touch controls and pointer presses on widgets. Each
 * frame Apply runs the joystick, the pad and the shortcuts in turn. stick_ and pad_ remember the
 * control that was taken, so letting go of the keys or the button releases that same one. Presses
 * for shortcuts go through one map from shortcut to pointer id, whether a key or a missed pointer
 * caused them.
 */
#include "platform/input/DesktopControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyShortcut.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

bool Held(const ButtonStates<kKeyCodeCount>& keys, KeyCode a, KeyCode b) {
    return keys.held[size_t(a)] || keys.held[size_t(b)];
}

// Takes the first one in the engine's search order, not the top-most one as a touch would.
template <class T>
T* FirstActive(const Engine& engine) {
    for (T* control : engine.FindObjectsOfType<T>()) {
        if (control->isActiveAndEnabled()) return control;
    }
    return nullptr;
}

}  // namespace

// Opposite keys cancel: A and D together give x = 1 - 1 = 0. W and D give (1, 1), which normalizes
// to about (0.71, 0.71).
Vector2 DesktopControls::KeyAxes(const ButtonStates<kKeyCodeCount>& keys) {
    const float x = float(Held(keys, KeyCode::D, KeyCode::RightArrow)) - float(Held(keys, KeyCode::A, KeyCode::LeftArrow));
    const float y = float(Held(keys, KeyCode::W, KeyCode::UpArrow)) - float(Held(keys, KeyCode::S, KeyCode::DownArrow));
    return Vector2(x, y).normalized();
}

void DesktopControls::Apply(const InputState& frame) {
    MoveStick(frame);
    Look(frame);
    PressShortcuts(frame);
    // Stored after Look, which subtracts the previous frame's position; stored earlier, the motion
    // would read as zero.
    lastMouse_ = frame.mousePosition;
}

void DesktopControls::MoveStick(const InputState& frame) {
    const Vector2 axes = KeyAxes(frame.keys);
    TouchControl* held = stick_.get();
    // Zero axes count as letting go, so holding A and D together also ends the touch.
    if (axes == Vector2::zero()) {
        if (held && held->isTouched()) held->Release();
        stick_ = nullptr;
        return;
    }
    if (!held) {
        // A joystick a finger already has is left to the finger.
        Joystick* stick = FirstActive<Joystick>(engine_);
        if (!stick || stick->isTouched()) return;
        held = stick;
        stick_ = stick;
    }
    // Hold fails once the control has been disabled; forgetting it makes the next frame search for
    // another.
    if (!held->Hold(axes)) stick_ = nullptr;
}

void DesktopControls::Look(const InputState& frame) {
    const auto& buttons = frame.mouseButtons;
    TouchControl* held = pad_.get();
    if (!buttons.held[1]) {
        if (held && held->isTouched()) held->Release();
        pad_ = nullptr;
        return;
    }
    if (!held) {
        TouchPad* pad = FirstActive<TouchPad>(engine_);
        if (!pad || pad->isTouched()) return;
        held = pad;
        pad_ = pad;
        // The first frame of a drag thus asks for zero motion. If the mouse then goes from x 300
        // to 310 with a sensitivity of 2, the next frame asks for 20 on X.
        lastMouse_ = frame.mousePosition;  // the drag starts here
    }
    // The cast holds because pad_ is assigned nothing but a TouchPad, just above.
    const float sensitivity = static_cast<TouchPad*>(held)->sensitivity();
    if (!held->Hold((frame.mousePosition - lastMouse_) * sensitivity)) pad_ = nullptr;
}

void DesktopControls::PressShortcuts(const InputState& frame) {
    for (KeyShortcut* shortcut : engine_.FindObjectsOfType<KeyShortcut>()) {
        if (!shortcut->isActiveAndEnabled() || shortcut->key == KeyCode::None) continue;
        const size_t key = size_t(shortcut->key);
        // Down is handled before up, so a key that does both within one frame still gives a full
        // press.
        if (frame.keys.pressed[key]) Press(*shortcut, true);
        if (frame.keys.released[key]) Press(*shortcut, false);
    }
}

void DesktopControls::PointerMissed(bool down) {
    // A repeated report of the same state is dropped, so one missed press sends one press to each
    // shortcut.
    if (down == missPressed_) return;
    missPressed_ = down;
    for (KeyShortcut* shortcut : engine_.FindObjectsOfType<KeyShortcut>()) {
        if (shortcut->pointerMisses && shortcut->isActiveAndEnabled()) Press(*shortcut, down);
    }
}

// The middle is worked out anew on each call, so a widget that moved while pressed is released at
// its new place. A release with no recorded press, as when the key went down while the shortcut
// was inactive, sends nothing.
void DesktopControls::Press(KeyShortcut& shortcut, bool down) {
    const RectTransform* area = shortcut.GetComponent<RectTransform>();
    const Vector2 middle = area ? area->screenRect().center() : Vector2();
    PointerEvents& pointer = engine_.Service<PointerEvents>();
    auto found = pressed_.find(&shortcut);
    if (down && found != pressed_.end()) {
        // Its release was missed while it was inactive: end that press first.
        pointer.PointerUp(middle, found->second);
        pressed_.erase(found);
        found = pressed_.end();
    }
    if (down) {
        // Each press gets a fresh id counting down: -100, then -101.
        const int id = nextPointer_--;
        pressed_[&shortcut] = id;
        pointer.PointerDown(middle, id);
    } else if (!down && found != pressed_.end()) {
        const int id = found->second;
        pressed_.erase(found);
        pointer.PointerUp(middle, id);
    }
}

}  // namespace engine
