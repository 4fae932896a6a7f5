#pragma once
#include <vector>

namespace engine {

class Renderer;
class Outline;
class ParticleSystem;

// What is to be drawn this frame: enabled renderers, outlines and particle effects on active
// objects, in creation order.
struct DrawList {
    std::vector<Renderer*> renderers;
    std::vector<Outline*> outlines;
    std::vector<ParticleSystem*> particles;
};

// The machine's picture output. Headless there is none and nothing is collected.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Called once at the end of every frame; the list is valid only during the call.
    virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine
