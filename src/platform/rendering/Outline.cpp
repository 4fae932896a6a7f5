/*
 * Registers the Outline type and exposes its color and width as fields.
 */
#include "platform/rendering/Outline.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(Outline, "Outline") { type.Field("color", &Outline::color).Field("width", &Outline::width); }

}  // namespace engine
