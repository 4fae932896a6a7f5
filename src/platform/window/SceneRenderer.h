#pragma once
#include <memory>

#include "platform/rendering/RenderBackend.h"
#include "platform/window/GlMesh.h"
#include "platform/window/GlMath.h"
#include "platform/window/ShaderProgram.h"

namespace engine {

class Engine;
class Renderer;
class Transform;
struct ColliderShape;

// Draws the frame's renderers as simple shaded shapes seen through the main camera: each
// renderer takes the shape DrawnShape gives it (mostly its collider: a box, sphere or capsule), lit by one directional light and an ambient term, in its material's
// colour, with distance fog. Outlines show as a coloured rim on the renderers they cover; fast
// bodies as bright streaks along their motion; particle effects as glowing points.
// Needs a current OpenGL 3.3 core context.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    // Into the current framebuffer, `width` x `height` pixels.
    void Draw(const DrawList& list, const Engine& engine, int width, int height);

    static constexpr float kFogColor[3] = {0.55f, 0.62f, 0.70f};

private:
    struct Rim {
        float r = 0, g = 0, b = 0, strength = 0;
    };
    void DrawRenderer(const Renderer& renderer, const Rim& rim, const Transform* eye);
    void DrawShape(const Mat4& model, const ColliderShape& shape);
    void DrawStreak(const Renderer& renderer, Vector3 velocity);
    void DrawParticles(const DrawList& list, const Engine& engine);

    std::unique_ptr<ShaderProgram> shaded_;
    std::unique_ptr<ShaderProgram> points_;
    std::unique_ptr<GlMesh> cube_, sphere_, cylinder_;
    uint32_t pointArray_ = 0, pointBuffer_ = 0;
};

}  // namespace engine
