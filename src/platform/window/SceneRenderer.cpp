/*
 * Draws the 3D scene in two passes: renderers as lit simple shapes, then particles as blended
 * points. Both passes see through the main camera, whose view and projection are combined once per
 * frame. Uniforms keep their values between draws, so those for the whole frame are set once, and
 * each kind of shape must set every per-object one it depends on. Bodies in fast motion are drawn
 * as streaks instead of their shape. Particles have no stored state; their positions follow from
 * the clock alone.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Outline.h"
#include "platform/rendering/Renderer.h"
#include "platform/window/DrawnShape.h"

namespace engine {
namespace {

// Normals go through the inverse transpose of the model matrix, so they stay perpendicular to
// surfaces stretched unevenly, as boxes and capsule shafts are. The world position is passed on
// for the rim and fog.
const char* kShadedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Brightness runs from 0.38 of the colour facing away from the light to 1.10 facing it. The rim
// grows as the surface turns edge-on to the eye, and a strength of 0 removes it. An emissive value
// of 1 bypasses both light and fog.
const char* kShadedFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uRim;
uniform float uEmissive;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (0.38 + 0.72 * diffuse);
    lit = mix(lit, uColor.rgb, uEmissive);
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 2.0) * uRim.a;
    lit = mix(lit, uRim.rgb, clamp(rim, 0.0, 1.0));
    float fog = clamp((distance(uEye, vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * (1.0 - uEmissive)), uColor.a);
}
)";

// Size shrinks with distance, and the divisor never falls below 2. With a scale of 72, a point at
// distance 6 is 12 pixels wide, and one nearer than 2 stays at 36.
const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uPointScale;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = uPointScale / max(gl_Position.w, 2.0);  // close ones stay small: no blobs over the view
    vColor = aColor;
}
)";

// Points are rasterised as squares; dropping fragments more than half a width from the centre
// makes them round.
const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 offset = gl_PointCoord - vec2(0.5);
    if (dot(offset, offset) > 0.25) discard;
    fragColor = vColor;
}
)";

// The attribute setup in the constructor and the C-side fill in DrawParticles both rely on this
// layout: three floats, then four.
struct PointVertex {
    float position[3];
    float color[4];
};

constexpr float kStreakSpeed = 15;  // units a second: bodies faster than this are drawn as streaks

// Unit shapes lie along y; a capsule on another axis is turned onto it.
Quaternion AxisTurn(int direction) {
    // A quarter turn about z lays y along the x axis. Which way it points does not matter, since a
    // capsule is the same at both ends.
    if (direction == 0) return Quaternion::Euler(0, 0, 90);
    if (direction == 2) return Quaternion::Euler(90, 0, 0);
    return Quaternion::identity();
}

}  // namespace

// Needs a current OpenGL context, as the shaders and meshes are made here. The point buffer gets
// only its layout now; DrawParticles fills it each frame.
SceneRenderer::SceneRenderer()
    : shaded_(std::make_unique<ShaderProgram>(kShadedVertex, kShadedFragment)),
      points_(std::make_unique<ShaderProgram>(kPointVertex, kPointFragment)),
      cube_(std::make_unique<GlMesh>(GlMesh::Cube())),
      sphere_(std::make_unique<GlMesh>(GlMesh::Sphere(12, 18))),
      cylinder_(std::make_unique<GlMesh>(GlMesh::Cylinder(18))) {
    glGenVertexArrays(1, &pointArray_);
    glGenBuffers(1, &pointBuffer_);
    glBindVertexArray(pointArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &pointBuffer_);
    glDeleteVertexArrays(1, &pointArray_);
}

void SceneRenderer::Draw(const DrawList& list, const Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    // The background is the fog colour, so distant shapes fade into it without a visible edge.
    glClearColor(kFogColor[0], kFogColor[1], kFogColor[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::main();
    // Without a main camera the frame ends as a cleared picture.
    if (!camera) return;
    const Transform& eye = camera->transform();
    const float aspect = height > 0 ? float(width) / float(height) : 1;
    const Mat4 viewProjection =
        Mat4::Perspective(camera->fieldOfView(), aspect, camera->nearClipPlane(), camera->farClipPlane()) *
        Mat4::View(eye.position(), eye.rotation());

    glEnable(GL_DEPTH_TEST);
    // The cube's faces do not share one winding, so culling would remove some that should show.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shaded_->Use();
    shaded_->Set("uViewProjection", viewProjection);
    const Vector3 at = eye.position();
    shaded_->Set("uEye", at.x, at.y, at.z);
    // This is the direction the light travels, downward; the shader negates it to compare with the
    // normal.
    const Vector3 light = Vector3(0.35f, -1.0f, 0.55f).normalized();
    shaded_->Set("uLightDirection", light.x, light.y, light.z);
    shaded_->Set("uFogColor", kFogColor[0], kFogColor[1], kFogColor[2]);
    // Fog is zero up to 12, half at 36 and complete from 60 onward.
    shaded_->Set("uFogRange", 12, 60);  // metres: clear up close, fading out over a long room

    // Outlines cover the renderers on their object and below it.
    std::unordered_map<const Renderer*, Rim> rims;
    // Where outlines overlap, the one later in the list overwrites the colour of the earlier one.
    for (const Outline* outline : list.outlines) {
        for (Renderer* covered : outline->gameObject().GetComponentsInChildren<Renderer>()) {
            rims[covered] = {outline->color.r, outline->color.g, outline->color.b, 0.9f};
        }
    }
    for (const Renderer* renderer : list.renderers) {
        const auto rim = rims.find(renderer);
        // Only a rigidbody on the renderer's own object counts; without one the velocity is zero
        // and the normal shape is drawn.
        const Rigidbody* body = renderer->GetComponent<Rigidbody>();
        const Vector3 velocity = body ? body->velocity() : Vector3();
        if (velocity.magnitude() > kStreakSpeed) {
            DrawStreak(*renderer, velocity);
        } else {
            DrawRenderer(*renderer, rim == rims.end() ? Rim{} : rim->second, &eye);
        }
    }
    points_->Use();
    points_->Set("uViewProjection", viewProjection);
    // Tied to the picture's height, so points cover the same share of it at any resolution: 720
    // rows give 72.
    points_->Set("uPointScale", float(height) * 0.1f);
    // Particles come last because they blend over the shapes already drawn and are hidden by
    // nearer ones through the depth test.
    DrawParticles(list, engine);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawRenderer(const Renderer& renderer, const Rim& rim, const Transform* eye) {
    const Material* material = renderer.drawnMaterial(0);
    // A renderer without a material shows in light grey.
    const Color color = material ? material->color : Color(0.8f, 0.8f, 0.8f, 1);
    shaded_->Set("uColor", color.r, color.g, color.b, color.a);
    shaded_->Set("uRim", rim.r, rim.g, rim.b, rim.strength);
    // Must be reset for each renderer, because a streak drawn before it leaves this at 1.
    shaded_->Set("uEmissive", 0);
    const DrawnShape drawn = DrawnShape::Of(renderer, eye);
    const Transform& place = *drawn.frame;
    DrawShape(Mat4::Placement(place.position(), place.rotation(), place.lossyScale()), drawn.shape);
}

// Sets only the model matrix, so colour, rim and emissive must already be in place. The shape's
// own offset and size are applied first, then the object's placement.
void SceneRenderer::DrawShape(const Mat4& model, const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            shaded_->Set("uModel", model * Mat4::Placement(shape.center, Quaternion::identity(),
                                                           Vector3::one() * shape.radius));
            sphere_->Draw();
            return;
        case ColliderShape::Kind::Capsule: {
            const Quaternion turn = AxisTurn(shape.direction);
            // The height includes both round ends. Height 2 and radius 0.5 leave a shaft of 1 with
            // spheres at -0.5 and 0.5. When the height is less than twice the radius the shaft is
            // 0 and both spheres fall on the centre.
            const float shaft = std::max(0.0f, shape.height - 2 * shape.radius);
            const Mat4 frame = model * Mat4::Placement(shape.center, turn, Vector3::one());
            shaded_->Set("uModel", frame * Mat4::Placement({}, Quaternion::identity(),
                                                           {shape.radius, shaft, shape.radius}));
            cylinder_->Draw();
            for (float end : {-0.5f, 0.5f}) {
                // The spheres are scaled by the radius alone, apart from the shaft, so stretching
                // the shaft does not flatten them.
                shaded_->Set("uModel", frame * Mat4::Placement({0, end * shaft, 0}, Quaternion::identity(),
                                                               Vector3::one() * shape.radius));
                sphere_->Draw();
            }
            return;
        }
        case ColliderShape::Kind::Box:
        case ColliderShape::Kind::Mesh:  // meshes show as their box, which is enough to read a level
            shaded_->Set("uModel", model * Mat4::Placement(shape.center, Quaternion::identity(), shape.size));
            cube_->Draw();
            return;
    }
}

// Draw calls this only above kStreakSpeed, so the velocity has a direction to normalise and look
// along.
void SceneRenderer::DrawStreak(const Renderer& renderer, Vector3 velocity) {
    // A thin bright bar trailing the body by a twentieth of a second of its motion.
    const float length = std::min(velocity.magnitude() * 0.05f, 4.0f);
    // The bar's front end sits on the body, so its centre lies half a length behind. At speed 20
    // it is 1 long and centred 0.5 back; the limit of 4 is reached at 80.
    const Vector3 head = renderer.transform().position();
    const Vector3 middle = head - velocity.normalized() * (length * 0.5f);
    shaded_->Set("uColor", 1.0f, 0.92f, 0.45f, 1);
    shaded_->Set("uRim", 0, 0, 0, 0);
    shaded_->Set("uEmissive", 1);
    // LookRotation turns z along the motion, which is why the length is the z scale.
    shaded_->Set("uModel", Mat4::Placement(middle, Quaternion::LookRotation(velocity), {0.05f, 0.05f, length}));
    cube_->Draw();
}

void SceneRenderer::DrawParticles(const DrawList& list, const Engine& engine) {
    std::vector<PointVertex> vertices;
    constexpr int kPerEffect = 28;
    static const float palette[4][3] = {{1, 0.85f, 0.2f}, {0.3f, 0.6f, 1}, {1, 0.4f, 0.5f}, {0.5f, 1, 0.6f}};
    for (const ParticleSystem* effect : list.particles) {
        if (!effect->IsAlive()) continue;
        // Effects on unscaled time keep moving while the game's own time is slowed or stopped.
        const double now = effect->useUnscaledTime ? engine.clock().unscaledTimeExact() : engine.clock().timeExact();
        // The lower limit keeps the divisions and the fmod below away from a zero lifetime.
        const float life = std::max(0.2f, effect->startLifetime);
        const Vector3 origin = effect->transform().position();
        // Particles are spread evenly over one lifetime: with a life of 2.8 they are 0.1 apart, so
        // particle 5 is 0.5 further on than particle 0. The fmod starts each one again when its
        // life is over.
        for (int k = 0; k < kPerEffect; ++k) {
            // Each particle rises and drifts outward on its own fixed heading, over and over.
            const float age = float(std::fmod(now + double(k) * life / kPerEffect, double(life)));
            // Each heading is turned 2.39996 radians from the last, and the climb cycles through
            // 0.6, 0.8, 1.0, 0.7 and 0.9, so neighbours do not rise together.
            const float turn = float(k) * 2.39996f, climb = 0.6f + 0.4f * float((k * 7) % 5) / 4.0f;
            const Vector3 heading(std::cos(turn) * 0.7f, climb, std::sin(turn) * 0.7f);
            // The quadratic term pulls the path down with age: at age 1, a climb of 1.0 has risen
            // 1.2 - 0.5 = 0.7.
            const Vector3 p = origin + heading * (age * 1.2f) + Vector3(0, -0.5f * age * age, 0);
            const float* c = palette[k % 4];
            // Opacity falls to zero at the end of life, which hides the jump back to the origin.
            vertices.push_back({{p.x, p.y, p.z}, {c[0], c[1], c[2], 1 - age / life}});
        }
    }
    if (vertices.empty()) return;
    // Without this, OpenGL ignores the gl_PointSize written by the vertex shader.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(pointArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PointVertex)), vertices.data(), GL_STREAM_DRAW);
    // Particles still test depth but do not write it, so they cannot cut holes in one another.
    // Writing must be turned back on afterwards, because the next frame's depth clear obeys this
    // mask too.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, GLsizei(vertices.size()));
    glDepthMask(GL_TRUE);
}

}  // namespace engine
