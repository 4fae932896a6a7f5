#include "platform/navigation/NavMeshGeometry.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Transform.h"

namespace engine {
namespace {

// A box's axis at least this close to world up makes it an upright block.
constexpr float kUprightCosine = 0.999f;

// Corner i of a box has its +x, +y, +z half where bits 1, 2, 4 of i are set.
Vector3 BoxCorner(Vector3 center, Vector3 half, int i) {
    return center + Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
}

}  // namespace

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int first = int(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavMeshGeometry::AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& localTriangles,
                              const Transform& transform) {
    if (localTriangles.size() % 3 != 0) {
        throw std::invalid_argument("mesh has " + std::to_string(localTriangles.size()) +
                                    " triangle indices, not a multiple of 3");
    }
    for (size_t i = 0; i < localTriangles.size(); ++i) {
        if (localTriangles[i] < 0 || size_t(localTriangles[i]) >= localVertices.size()) {
            throw std::invalid_argument("triangle index " + std::to_string(i) + " is " +
                                        std::to_string(localTriangles[i]) + ", outside the " +
                                        std::to_string(localVertices.size()) + " vertices");
        }
    }
    // Mesh surfaces are two-sided: each triangle is turned to face up, so that either side of a
    // floor counts as ground.
    const int first = int(vertices.size());
    for (Vector3 vertex : localVertices) vertices.push_back(transform.TransformPoint(vertex));
    for (size_t i = 0; i < localTriangles.size(); i += 3) {
        const int a = first + localTriangles[i];
        int b = first + localTriangles[i + 1];
        int c = first + localTriangles[i + 2];
        if (Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).y < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, const Transform& transform) {
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) world[i] = transform.TransformPoint(BoxCorner(center, size * 0.5f, i));
    const Vector3 middle = transform.TransformPoint(center);
    // Each face as a loop of corners; its two triangles are turned to face away from the middle.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
        Vector3 a = world[face[0]], b = world[face[1]], c = world[face[2]], d = world[face[3]];
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(normal, (a + c) * 0.5f - middle) < 0) std::swap(b, d);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    const Vector3 up = transform.TransformVector(Vector3::up()).normalized();
    if (std::fabs(up.y) < kUprightCosine) return;
    SolidBlock block;
    block.bottom = block.top = world[0].y;
    for (const Vector3& corner : world) {
        block.bottom = std::fmin(block.bottom, corner.y);
        block.top = std::fmax(block.top, corner.y);
    }
    // The four corners with y bit clear, in order round the footprint.
    static constexpr int kFootprint[4] = {0, 1, 5, 4};
    for (int i = 0; i < 4; ++i) block.corners[i] = world[kFootprint[i]];
    solids.push_back(block);
}

}  // namespace engine
