/*
 * Uploads triangle lists to the GPU and generates the unit shapes that get scaled into place. The
 * generators return plain vertices without touching OpenGL, while constructing, drawing and
 * destroying a mesh need a current context. Vertices are repeated rather than indexed, three for
 * each triangle. The winding is not consistent across the cube, so these shapes count on face
 * culling being off.
 */
#include "platform/window/GlMesh.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

void Add(std::vector<MeshVertex>& out, float x, float y, float z, float nx, float ny, float nz) {
    out.push_back({{x, y, z}, {nx, ny, nz}});
}

}  // namespace

// The vertex array records the buffer and layout set while it is bound, so Draw has only to bind
// it again. Attributes 0 and 1 must match the locations the vertex shader declares for position
// and normal.
GlMesh::GlMesh(const std::vector<MeshVertex>& triangles) : count_(int(triangles.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(MeshVertex)), triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Unbinding keeps later attribute calls from changing this mesh's recorded layout.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Uses whatever shader program is current and leaves this vertex array bound.
void GlMesh::Draw() const {
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
}

// Yields 36 vertices: six faces of two triangles. Corners are not shared between faces, because
// each face needs its own flat normal.
std::vector<MeshVertex> GlMesh::Cube() {
    std::vector<MeshVertex> out;
    // Each face: its normal axis and sign; corners walk the other two axes.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0
            // (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = 0.5f * sign;
                p[u] = 0.5f * corner[0];
                p[v] = 0.5f * corner[1];
                n[axis] = sign;
                Add(out, p[0], p[1], p[2], n[0], n[1], n[2]);
            }
        }
    }
    return out;
}

// Rings run from the top pole (y 1) to the bottom one, and segments run around y. At radius 1 a
// point is its own normal. Each cell gives two triangles, so 12 rings and 18 segments make 1296
// vertices.
std::vector<MeshVertex> GlMesh::Sphere(int rings, int segments) {
    std::vector<MeshVertex> out;
    auto point = [&](int ring, int segment) {
        const float theta = kPi * float(ring) / float(rings);
        const float phi = 2 * kPi * float(segment) / float(segments);
        const float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
        return MeshVertex{{x, y, z}, {x, y, z}};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // In the first ring a and d coincide at the pole, and in the last b and c nearly do,
            // so one triangle of each such cell has practically no area and does not show.
            const MeshVertex a = point(ring, segment), b = point(ring + 1, segment);
            const MeshVertex c = point(ring + 1, segment + 1), d = point(ring, segment + 1);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    return out;
}

// Six vertices per segment form one upright quad. The normals point straight outward with no y
// part, so they stay correct however far the cylinder is stretched along y.
std::vector<MeshVertex> GlMesh::Cylinder(int segments) {
    std::vector<MeshVertex> out;
    for (int segment = 0; segment < segments; ++segment) {
        const float a0 = 2 * kPi * float(segment) / float(segments), a1 = 2 * kPi * float(segment + 1) / float(segments);
        const float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        Add(out, x0, -0.5f, z0, x0, 0, z0);
        Add(out, x1, -0.5f, z1, x1, 0, z1);
        Add(out, x1, 0.5f, z1, x1, 0, z1);
        Add(out, x0, -0.5f, z0, x0, 0, z0);
        Add(out, x1, 0.5f, z1, x1, 0, z1);
        Add(out, x0, 0.5f, z0, x0, 0, z0);
    }
    return out;
}

}  // namespace engine
