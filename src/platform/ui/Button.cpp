/*
 * Runs the bound calls on a click if the button is interactable. Click is also declared as an
 * operation, so another control's bound call can press the button under the same check.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct ButtonFields {
    static void Declare(TypeBuilder<Button>& type) {
        type.Field("image", &Button::image_).Field("onClick", &Button::onClick_).Operation("Click", &Button::Click);
    }
};

ENGINE_DEFINE_TYPE(Button, "UI.Button") { ButtonFields::Declare(type); }

Image* Button::image() const {
    if (Image* chosen = image_.get()) return chosen;
    return GetComponent<Image>();
}

void Button::Click() {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine
