/*
 * Registers the interactable flag as a named field of the type that the player's controls build
 * on.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct SelectableFields {
    static void Declare(TypeBuilder<Selectable>& type) { type.Field("interactable", &Selectable::interactable_); }
};

ENGINE_DEFINE_TYPE(Selectable, "UI.Selectable") { SelectableFields::Declare(type); }

}  // namespace engine
