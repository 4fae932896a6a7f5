#pragma once
#include "platform/core/Component.h"

namespace engine {

// The shared base of controls the player can use (buttons, toggles, sliders): a control that is
// not interactable ignores the pointer and its own firing operations.
class Selectable : public Component {
    ENGINE_TYPE(Selectable, Component)
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

private:
    friend struct SelectableFields;
    bool interactable_ = true;
};

}  // namespace engine
