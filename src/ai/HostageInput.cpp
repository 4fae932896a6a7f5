/*
 * Registers the hostage input's fields and operations by name with the engine's type system.
 */
#include "ai/HostageInput.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(HostageInput, "HostageInput") {
    type.Field("MoveDirection", &HostageInput::MoveDirection).Field("IsJumping", &HostageInput::IsJumping);
    type.Operation("Move", &HostageInput::Move).Operation("Jump", &HostageInput::Jump);
}
