/*
 * Exposes the sensitivity field under its name and scales finger motion: at 0.1, a 30-pixel step
 * since the last point gives 3.
 */
#include "platform/input/TouchPad.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct TouchPadFields {
    static void Declare(TypeBuilder<TouchPad>& type) { type.Field("sensitivity", &TouchPad::sensitivity_); }
};

ENGINE_DEFINE_TYPE(TouchPad, "Input.TouchPad") { TouchPadFields::Declare(type); }

Vector2 TouchPad::Track(Vector2, Vector2 last, Vector2 screenPoint) const {
    return (screenPoint - last) * sensitivity_;
}

}  // namespace engine
