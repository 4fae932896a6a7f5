/*
 * Polls one source per frame and routes what it reports to touch controls and the user interface.
 * The route is chosen when a touch begins and recorded by finger id in controlTouches_ and
 * pointerTouches_; later phases follow those records wherever the finger goes. A finger can be in
 * both, when it starts over a widget and a control accepts it too.
 */
#include "platform/input/InputServer.h"

#include <vector>

#include "platform/input/TouchControl.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
namespace {

// Sibling indices from the top of the scene: later in drawing order compares greater.
std::vector<int> DrawingPlace(const Transform& transform, const std::vector<Transform*>& roots) {
    // The second child of the first root has place {0, 1}, and its own first child {0, 1, 0}.
    // Vectors compare element by element, so a child ranks above its parent and {0, 2} above both.
    std::vector<int> place;
    const Transform* at = &transform;
    for (; at->parent(); at = at->parent()) place.insert(place.begin(), at->GetSiblingIndex());
    int rootIndex = 0;
    while (rootIndex < int(roots.size()) && roots[size_t(rootIndex)] != at) ++rootIndex;
    place.insert(place.begin(), rootIndex);
    return place;
}

}  // namespace

void InputServer::BeginFrame() {
    // Cleared first because sources expect an empty state: the scripted one appends its touches to
    // the list.
    state_ = {};
    (source_ ? *source_ : scripted_).Poll(state_);
    for (const Touch& touch : state_.touches) RouteTouch(touch);
    if (!desktopOn_) {
        RouteMouse();
        return;
    }
    // Goes before Apply, so a joystick the mouse takes this frame already reads as touched and the
    // keys leave it alone.
    RouteMouseFinger();
    desktop_.Apply(state_);
}

void InputServer::RouteMouseFinger() {
    const ButtonStates<kMouseButtonCount>& buttons = state_.mouseButtons;
    Touch finger{kMouseFinger, state_.mousePosition, TouchPhase::Moved, false};
    if (buttons.pressed[0]) {
        finger.phase = TouchPhase::Began;
        finger.overWidget = OverWidget(finger.position);
        RouteTouch(finger);
        // Asked after RouteTouch, which is what fills controlTouches_ when a control accepts the
        // finger.
        mouseMissed_ = !finger.overWidget && !controlTouches_.contains(kMouseFinger);
        if (mouseMissed_) desktop_.PointerMissed(true);
    } else if (buttons.held[0]) {
        RouteTouch(finger);
    }
    // Not an else branch: a click that goes down and up within one frame has both bits set and
    // needs both Began and Ended.
    if (buttons.released[0]) {
        finger.phase = TouchPhase::Ended;
        RouteTouch(finger);
        if (mouseMissed_) desktop_.PointerMissed(false);
        mouseMissed_ = false;
    }
}

bool InputServer::OverWidget(Vector2 point) const {
    const GameObject* widget = engine_.Service<PointerEvents>().HitTest(point);
    if (!widget) return false;
    const TouchControl* control = widget->GetComponentInParent<TouchControl>();
    // ControlAt skips controls in use, so the picture of a joystick that is already touched counts
    // as a widget.
    return !control || control != ControlAt(point);
}

TouchControl* InputServer::ControlAt(Vector2 point) const {
    TouchControl* topmost = nullptr;
    std::vector<int> topmostPlace;
    for (TouchControl* control : engine_.FindObjectsOfType<TouchControl>()) {
        // Skipping touched controls lets a second finger reach the next free one underneath.
        if (!control->isActiveAndEnabled() || control->isTouched() || !control->Covers(point)) continue;
        std::vector<int> place = DrawingPlace(control->transform(), engine_.rootObjects());
        if (!topmost || place > topmostPlace) {
            topmost = control;
            topmostPlace = std::move(place);
        }
    }
    return topmost;
}

// Over a widget the interface gets the touch first and a control may share it. Elsewhere the
// control is asked first and the interface gets what it refuses. Either way PointerDown is sent at
// most once for the finger.
void InputServer::BeginTouch(const Touch& touch) {
    if (touch.overWidget) {
        engine_.Service<PointerEvents>().PointerDown(touch.position, touch.fingerId);
        pointerTouches_.insert(touch.fingerId);
    }
    TouchControl* control = ControlAt(touch.position);
    if (control && control->BeginTouch(touch.position, touch.overWidget)) {
        controlTouches_[touch.fingerId] = control;
    } else if (!touch.overWidget) {
        engine_.Service<PointerEvents>().PointerDown(touch.position, touch.fingerId);
        pointerTouches_.insert(touch.fingerId);
    }
}

void InputServer::RouteTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        BeginTouch(touch);
        return;
    }
    if (auto found = controlTouches_.find(touch.fingerId); found != controlTouches_.end()) {
        if (TouchControl* control = found->second.get()) {
            touch.phase == TouchPhase::Ended ? control->EndTouch() : control->MoveTouch(touch.position);
        }
        // Erased even when the Ref no longer yields a control, so the finger id starts afresh with
        // its next touch.
        if (touch.phase == TouchPhase::Ended) controlTouches_.erase(found);
    }
    // erase returns how many entries it removed, so PointerUp goes only to fingers whose
    // PointerDown was sent.
    if (touch.phase == TouchPhase::Ended && pointerTouches_.erase(touch.fingerId)) {
        engine_.Service<PointerEvents>().PointerUp(touch.position, touch.fingerId);
    }
}

// Here the mouse reaches the interface alone, not the touch controls. Down is sent before up so
// that a click within one frame is complete.
void InputServer::RouteMouse() {
    const ButtonStates<kMouseButtonCount>& buttons = state_.mouseButtons;
    if (!buttons.pressed[0] && !buttons.released[0]) return;
    PointerEvents& pointer = engine_.Service<PointerEvents>();
    if (buttons.pressed[0]) pointer.PointerDown(state_.mousePosition, PointerEvents::kMouse);
    if (buttons.released[0]) pointer.PointerUp(state_.mousePosition, PointerEvents::kMouse);
}

}  // namespace engine
