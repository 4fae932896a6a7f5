/*
 * Registers a material's fields and turns its texture name into a picture, cached until the name
 * changes.
 */
#include "platform/resources/Material.h"

#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(Material, "Material") { type.Field("color", &Material::color).Field("texture", &Material::texture); }

Sprite* Material::mainTexture() const {
    if (resolvedName_ != texture) {
        // The name is recorded before loading, so a failed lookup is remembered as null and not
        // retried until `texture` changes.
        resolvedName_ = texture;
        mainTexture_ = texture.empty() ? nullptr : Resources::Load<Sprite>(texture);
    }
    return mainTexture_;
}

void Material::SetMainTexture(Sprite* picture) {
    mainTexture_ = picture;
    texture = picture ? picture->name() : std::string();
    resolvedName_ = texture;
}

}  // namespace engine
