#include "platform/character/CharacterInput.h"

namespace engine {

ENGINE_DEFINE_TYPE(CharacterInput, "Character.CharacterInput") {}

}  // namespace engine
