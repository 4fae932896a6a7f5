/*
 * Registers the shortcut's key and its pointer-miss flag as named fields of the type.
 */
#include "platform/input/KeyShortcut.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(KeyShortcut, "Input.KeyShortcut") {
    type.Field("key", &KeyShortcut::key).Field("pointerMisses", &KeyShortcut::pointerMisses);
}

}  // namespace engine
