#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Static triangles for level geometry: vertices in the object's local space and index triples.
// Surfaces are two-sided. A mesh never moves with a body; it follows its own transform.
class MeshCollider : public Collider {
    ENGINE_TYPE(MeshCollider, Collider)
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Throws std::invalid_argument for a count that is not a multiple of 3 or an index out of range.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    ColliderShape shape() const override;

private:
    friend struct MeshColliderFields;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
