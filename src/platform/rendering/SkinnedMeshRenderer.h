#pragma once
#include "platform/rendering/Renderer.h"

namespace engine {

// Draws a model that bends with its skeleton (arms, characters, ragdolls).
class SkinnedMeshRenderer : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
};

}  // namespace engine
