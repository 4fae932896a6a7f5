#pragma once

namespace engine {
class GameObject;
}

// Closes a panel through whichever popup component it carries, so it plays its closing
// animation and sounds; a panel without one is simply hidden.
class PopupClosing {
public:
    PopupClosing() = delete;
    static void Close(engine::GameObject& panel);
};
