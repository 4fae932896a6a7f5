#pragma once
#include "platform/ui/BoundCalls.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it; every change runs the bound calls, which may take the
// new state ("args": "value").
class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    bool isOn() const { return isOn_; }
    // Runs the bound calls when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    BoundCalls<bool>& onValueChanged() { return onValueChanged_; }

    // Flips the state when interactable.
    void OnPointerClick() override;

private:
    friend struct ToggleFields;
    bool isOn_ = true;
    BoundCalls<bool> onValueChanged_;
};

}  // namespace engine
