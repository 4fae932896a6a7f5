/*
 * Runs the life of one touch from BeginTouch through MoveTouch or Hold to EndTouch, while derived
 * classes supply Track and Held to produce the axes. held_ marks axes set by Hold, which finger
 * moves then leave alone until the touch ends.
 */
#include "platform/input/TouchControl.h"

#include "platform/core/GameObject.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/system/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

struct TouchControlFields {
    static void Declare(TypeBuilder<TouchControl>& type) {
        type.Field("onTouchStart", &TouchControl::onTouchStart_).Field("onTouchEnd", &TouchControl::onTouchEnd_);
    }
};

ENGINE_DEFINE_TYPE(TouchControl, "Input.TouchControl") { TouchControlFields::Declare(type); }

bool TouchControl::Covers(Vector2 screenPoint) const {
    if (const RectTransform* area = GetComponent<RectTransform>()) return area->ContainsScreenPoint(screenPoint);
    return true;
}

Vector2 TouchControl::centre() const {
    if (const RectTransform* area = GetComponent<RectTransform>()) return area->screenRect().center();
    return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

bool TouchControl::BeginTouch(Vector2 screenPoint, bool overWidget) {
    if (touched_ || !isActiveAndEnabled()) return false;
    if (overWidget && !TouchInput::uiCompatibility()) return false;
    touched_ = true;
    held_ = false;
    start_ = last_ = screenPoint;
    axes_ = {};
    // Raised once the state is set, so a listener already sees the control touched with its axes
    // at 0.
    touchStarted.Raise();
    onTouchStart_.Invoke();
    return true;
}

void TouchControl::MoveTouch(Vector2 screenPoint) {
    if (!touched_ || held_) return;
    axes_ = Track(start_, last_, screenPoint);
    // Updated after Track, which needs the previous position.
    last_ = screenPoint;
}

void TouchControl::EndTouch() {
    if (!touched_) return;
    touched_ = held_ = false;
    axes_ = {};
    touchEnded.Raise();
    onTouchEnd_.Invoke();
}

bool TouchControl::Hold(Vector2 axes, bool overWidget) {
    // Can be called every frame: only the first call begins a touch and raises its events. held_
    // is set afterwards because BeginTouch clears it.
    if (!touched_ && !BeginTouch(centre(), overWidget)) return false;
    held_ = true;
    axes_ = Held(axes);
    return true;
}

void TouchControl::OnDisable() {
    // Resets the fields directly, since EndTouch would raise the end events.
    touched_ = held_ = false;
    axes_ = {};
}

}  // namespace engine
