#include "platform/ui/Image.h"

#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SharedAssetCodec.h"

namespace engine {

struct ImageFields {
    static void Declare(TypeBuilder<Image>& type) {
        type.Field("sprite", &Image::sprite_).Field("material", &Image::material_);
    }
};

ENGINE_DEFINE_TYPE(Image, "UI.Image") { ImageFields::Declare(type); }

// Setting the picture it already shows changes nothing (a run-time picture it holds stays held).
void Image::SetSprite(Sprite* sprite) {
    if (sprite_.get() == sprite) return;
    sprite_ = std::shared_ptr<Sprite>(std::shared_ptr<void>(), sprite);
}

}  // namespace engine
