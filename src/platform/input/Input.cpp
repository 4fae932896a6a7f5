/*
 * Answers static queries from the state the current engine's InputServer keeps for the frame. Key
 * and button lookups share two helpers that check the index first, because a bitset's operator[]
 * does not; a value out of range reads false, while a bad touch index throws.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputServer.h"

namespace engine {
namespace {

const InputState& State() { return Engine::current().Service<InputServer>().state(); }

bool Key(const std::bitset<kKeyCodeCount>& keys, KeyCode key) {
    // A negative value becomes a huge size_t, so the one comparison below rejects both ends.
    const auto index = size_t(key);
    return index < keys.size() && keys[index];
}

bool Button(const std::bitset<kMouseButtonCount>& buttons, int button) {
    return button >= 0 && button < kMouseButtonCount && buttons[size_t(button)];
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Key(State().keys.held, key); }
bool Input::GetKeyDown(KeyCode key) { return Key(State().keys.pressed, key); }
bool Input::GetKeyUp(KeyCode key) { return Key(State().keys.released, key); }
bool Input::GetMouseButton(int button) { return Button(State().mouseButtons.held, button); }
bool Input::GetMouseButtonDown(int button) { return Button(State().mouseButtons.pressed, button); }
bool Input::GetMouseButtonUp(int button) { return Button(State().mouseButtons.released, button); }
Vector2 Input::mousePosition() { return State().mousePosition; }
int Input::touchCount() { return int(State().touches.size()); }

// The index is a place in the source's reporting order, not a finger id. With two touches, index 2
// throws "touch 2 of 2".
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches;
    if (index < 0 || index >= int(touches.size())) {
        throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(touches.size()));
    }
    return touches[size_t(index)];
}

}  // namespace engine
