#include "platform/ui/Graphic.h"

namespace engine {

struct GraphicFields {
    static void Declare(TypeBuilder<Graphic>& type) {
        (void)type;  // "color" comes with the colour codec
    }
};

ENGINE_DEFINE_TYPE(Graphic, "UI.Graphic") { GraphicFields::Declare(type); }

}  // namespace engine
