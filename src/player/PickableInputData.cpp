/*
 * Registers the three pick-up flags with the engine through a friend struct, which may take
 * pointers to the private members.
 */
#include "player/PickableInputData.h"

#include "platform/scene/FieldCodecs.h"

struct PickableInputDataFields {
    static void Declare(engine::TypeBuilder<PickableInputData>& type) {
        using P = PickableInputData;
        type.Field("pickClicked", &P::pickClicked).Field("pickHold", &P::pickHold).Field("pickReleased", &P::pickReleased);
    }
};

ENGINE_DEFINE_TYPE(PickableInputData, "PickableInputData") { PickableInputDataFields::Declare(type); }
