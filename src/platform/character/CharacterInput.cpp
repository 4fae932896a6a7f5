/*
 * Registers the input queries as operations; being virtual, they run the derived component's own
 * versions when called.
 */
#include "platform/character/CharacterInput.h"

namespace engine {

ENGINE_DEFINE_TYPE(CharacterInput, "Character.CharacterInput") {
    type.Operation("Horizontal", &CharacterInput::Horizontal)
        .Operation("Vertical", &CharacterInput::Vertical)
        .Operation("JumpPressed", &CharacterInput::JumpPressed);
}

}  // namespace engine
