/*
 * Registers the scripted input's two fields and two operations under their own names with the
 * engine's type system.
 */
#include "ai/AIInput.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(AIInput, "AIInput") {
    type.Field("MoveDirection", &AIInput::MoveDirection).Field("IsJumping", &AIInput::IsJumping);
    type.Operation("Move", &AIInput::Move).Operation("Jump", &AIInput::Jump);
}
