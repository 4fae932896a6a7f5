/*
 * Exposes the sphere's radius as a declared field and builds its ColliderShape on request.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct SphereColliderFields {
    static void Declare(TypeBuilder<SphereCollider>& type) { type.Field("radius", &SphereCollider::radius_); }
};

ENGINE_DEFINE_TYPE(SphereCollider, "SphereCollider") { SphereColliderFields::Declare(type); }

// An equal radius returns early; otherwise the store precedes ShapeChanged, so shape() already
// reports the new radius.
void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center();
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
