#pragma once
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

class PointerClickHandler;
class PointerPressHandler;

// Delivers pointer presses and clicks to widgets. A screen point hits the top-most widget under
// it that takes hits: an active, enabled graphic with raycastTarget below a canvas, whose
// rectangle holds the point. Widgets are drawn in hierarchy order (roots in order, parents before
// children, siblings by index), so the last one drawn is on top.
//
// The input service feeds it the mouse's left button and touches that no touch control takes;
// headless runs and tests call it directly. Pointer ids tell fingers apart (the mouse is -1).
class PointerEvents {
public:
    static constexpr int kMouse = -1;
    static constexpr int kClickAt = -2;
    explicit PointerEvents(Engine& engine) : engine_(engine) {}

    GameObject* HitTest(Vector2 screenPoint) const;
    void PointerDown(Vector2 screenPoint, int pointerId = kMouse);
    // A click when the pointer comes up over the same control it went down on: returns the
    // object whose click handler ran, or null.
    GameObject* PointerUp(Vector2 screenPoint, int pointerId = kMouse);
    // Down and up at once, as a pointer of its own.
    GameObject* ClickAt(Vector2 screenPoint);

    // The first enabled handler on `object` or the nearest object above it that has one.
    static PointerClickHandler* FindClickHandler(GameObject* object, GameObject** owner = nullptr);
    static PointerPressHandler* FindPressHandler(GameObject* object, GameObject** owner = nullptr);

private:
    struct Press {
        Ref<GameObject> clickTarget;
        Ref<GameObject> pressTarget;
    };
    Engine& engine_;
    std::unordered_map<int, Press> presses_;
};

}  // namespace engine
