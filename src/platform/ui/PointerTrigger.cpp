/*
 * Registers the pointer trigger's two lists of bound calls as named fields of its type; the class
 * runs them inline.
 */
#include "platform/ui/PointerTrigger.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct PointerTriggerFields {
    static void Declare(TypeBuilder<PointerTrigger>& type) {
        type.Field("onPointerDown", &PointerTrigger::onPointerDown_)
            .Field("onPointerUp", &PointerTrigger::onPointerUp_);
    }
};

ENGINE_DEFINE_TYPE(PointerTrigger, "UI.PointerTrigger") { PointerTriggerFields::Declare(type); }

}  // namespace engine
