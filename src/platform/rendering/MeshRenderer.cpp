/*
 * Registers MeshRenderer as a type with no fields of its own.
 */
#include "platform/rendering/MeshRenderer.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshRenderer, "MeshRenderer") {}

}  // namespace engine
