#pragma once
#include "platform/ui/BoundCalls.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

// Bound calls for the pointer going down on a widget and coming up again: controls that act
// while held (a fire control that stops shooting on release).
class PointerTrigger : public Component, public PointerPressHandler {
    ENGINE_TYPE(PointerTrigger, Component)
public:
    BoundCalls<>& onPointerDown() { return onPointerDown_; }
    BoundCalls<>& onPointerUp() { return onPointerUp_; }
    void OnPointerDown() override { onPointerDown_.Invoke(); }
    void OnPointerUp() override { onPointerUp_.Invoke(); }

private:
    friend struct PointerTriggerFields;
    BoundCalls<> onPointerDown_;
    BoundCalls<> onPointerUp_;
};

}  // namespace engine
