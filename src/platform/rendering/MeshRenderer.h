#pragma once
#include "platform/rendering/Renderer.h"

namespace engine {

// Draws a fixed model.
class MeshRenderer : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)
};

}  // namespace engine
