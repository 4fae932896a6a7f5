#include "platform/ui/Graphic.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct GraphicFields {
    static void Declare(TypeBuilder<Graphic>& type) { type.Field("color", &Graphic::color_); }
};

ENGINE_DEFINE_TYPE(Graphic, "UI.Graphic") { GraphicFields::Declare(type); }

}  // namespace engine
