#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Transform;

// World-space input to a nav mesh bake. A triangle faces the side Cross(b - a, c - a) points to
// (its corners run clockwise seen from there); only upward-facing ones can be walked on. Solid
// blocks are upright boxes whose inside is not walkable, even where their hollow shell of
// triangles would leave room under the lid.
struct NavMeshGeometry {
    struct SolidBlock {
        Vector3 corners[4];  // footprint, any height
        float bottom = 0;
        float top = 0;
    };

    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<SolidBlock> solids;

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // Two-sided triangles given in the transform's local space, as a mesh collider holds them.
    // Throws std::invalid_argument for an index count that is not a multiple of 3 or an index
    // out of range.
    void AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& localTriangles,
                 const Transform& transform);
    // A box of the given local centre and size under the transform: its 12 triangles, and a
    // solid block when it stands upright.
    void AddBox(Vector3 center, Vector3 size, const Transform& transform);

    int triangleCount() const { return int(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
};

}  // namespace engine
