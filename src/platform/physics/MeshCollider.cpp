/*
 * Holds a triangle mesh, lets new data in only after checking it, and lends it out by pointer
 * through shape().
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct MeshColliderFields {
    static void Declare(TypeBuilder<MeshCollider>& type) {
        type.Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
    }
};

ENGINE_DEFINE_TYPE(MeshCollider, "MeshCollider") { MeshColliderFields::Declare(type); }

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("mesh of " + std::to_string(triangles.size()) +
                                    " triangle indices: not a multiple of 3");
    }
    // The whole list is checked before either member changes, so a throw leaves the old mesh in
    // place. With 4 vertices, indices 0 to 3 pass, while 4 or -1 throws.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || size_t(triangles[i]) >= vertices.size()) {
            throw std::invalid_argument("mesh triangle index " + std::to_string(i) + " is " +
                                        std::to_string(triangles[i]) + ", outside the " +
                                        std::to_string(vertices.size()) + " vertices");
        }
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // Comes after both lists are stored, because shape() reads them.
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = center();
    // These point at the members, so the shape must not outlive this collider, and a later SetMesh
    // changes what it shows.
    shape.vertices = &vertices_;
    shape.triangles = &triangles_;
    return shape;
}

}  // namespace engine
