#include "platform/resources/Material.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(Material, "Material") { type.Field("color", &Material::color).Field("texture", &Material::texture); }

}  // namespace engine
