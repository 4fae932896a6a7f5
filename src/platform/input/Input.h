#pragma once
#include "platform/input/InputState.h"

namespace engine {

// What the player does this frame, as read at its start by the current engine's input service.
class Input {
public:
    Input() = delete;
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    // 0 left, 1 right, 2 middle; other buttons read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount() - 1.
    static Touch GetTouch(int index);
};

}  // namespace engine
