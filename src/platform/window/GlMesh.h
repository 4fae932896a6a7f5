#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One vertex of shaded geometry: position and normal.
struct MeshVertex {
    float position[3];
    float normal[3];
};

// Triangles uploaded to the GPU, drawn whole.
class GlMesh {
public:
    explicit GlMesh(const std::vector<MeshVertex>& triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    void Draw() const;

    // Unit shapes: a cube from -0.5 to 0.5, a sphere of radius 1, an open cylinder of radius 1
    // from y -0.5 to 0.5.
    static std::vector<MeshVertex> Cube();
    static std::vector<MeshVertex> Sphere(int rings, int segments);
    static std::vector<MeshVertex> Cylinder(int segments);

private:
    uint32_t vertexArray_ = 0;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

}  // namespace engine
