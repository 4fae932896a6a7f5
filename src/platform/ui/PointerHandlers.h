#pragma once

namespace engine {

// Components that answer the pointer implement these next to Component. A press or click goes
// to the first enabled handler on the widget that was hit, or else on the nearest object above
// it that has one.

// A press and release over the same widget.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

// The pointer going down on the widget, and coming up again wherever it then is.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown() = 0;
    virtual void OnPointerUp() = 0;
};

}  // namespace engine
