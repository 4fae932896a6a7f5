/*
 * Switches a stored on/off state, by click or by call, and runs the bound calls on a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct ToggleFields {
    static void Declare(TypeBuilder<Toggle>& type) {
        type.Field("isOn", &Toggle::isOn_)
            .Field("onValueChanged", &Toggle::onValueChanged_)
            .Operation("SetIsOn", &Toggle::SetIsOn);
    }
};

ENGINE_DEFINE_TYPE(Toggle, "UI.Toggle") { ToggleFields::Declare(type); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so bound calls that read the toggle see the new state.
    isOn_ = on;
    onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
