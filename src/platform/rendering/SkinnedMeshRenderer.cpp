/*
 * Registers SkinnedMeshRenderer as a type that adds no fields.
 */
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace engine {

ENGINE_DEFINE_TYPE(SkinnedMeshRenderer, "SkinnedMeshRenderer") {}

}  // namespace engine
