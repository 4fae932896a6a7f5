#pragma once
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace engine {

// On a widget: a key that presses it. While the key is held the widget is pressed as a pointer
// held on its middle would press it, so its press handlers and its click run as for a touch.
// With `pointerMisses` a press that lands on no widget and no touch control presses it too
// (a fire control that a click anywhere in the view fires). Only the desktop controls of the
// input server read it.
class KeyShortcut : public Component {
    ENGINE_TYPE(KeyShortcut, Component)
public:
    KeyCode key = KeyCode::None;
    bool pointerMisses = false;
};

}  // namespace engine
