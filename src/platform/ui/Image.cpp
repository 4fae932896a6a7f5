#include "platform/ui/Image.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct ImageFields {
    static void Declare(TypeBuilder<Image>& type) { type.Field("sprite", &Image::sprite_); }
};

ENGINE_DEFINE_TYPE(Image, "UI.Image") { ImageFields::Declare(type); }

}  // namespace engine
