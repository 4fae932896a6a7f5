/*
 * Registers the two interaction flags and their reset with the engine's type system, through a
 * friend struct that can reach the private members.
 */
#include "player/InteractionInputData.h"

#include "platform/scene/FieldCodecs.h"

struct InteractionInputDataFields {
    static void Declare(engine::TypeBuilder<InteractionInputData>& type) {
        using I = InteractionInputData;
        type.Field("m_interactedClicked", &I::m_interactedClicked).Field("m_interactedRelease", &I::m_interactedRelease);
        type.Operation("ResetInput", &I::ResetInput);
    }
};

ENGINE_DEFINE_TYPE(InteractionInputData, "InteractionInputData") { InteractionInputDataFields::Declare(type); }
