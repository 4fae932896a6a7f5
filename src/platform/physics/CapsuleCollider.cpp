/*
 * Holds a capsule's radius, height and axis as declared fields and describes them as a
 * ColliderShape. The setters call ShapeChanged only when the stored value really changes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct CapsuleColliderFields {
    static void Declare(TypeBuilder<CapsuleCollider>& type) {
        type.Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_);
    }
};

ENGINE_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider") { CapsuleColliderFields::Declare(type); }

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Clamped before the comparison, so asking for axis 5 while the axis is already 2 changes
    // nothing.
    axis = std::clamp(axis, 0, 2);
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center();
    shape.radius = radius_;
    shape.height = height_;
    // Clamped here too, because the declared field points straight at direction_ and a value
    // written through it has not passed SetDirection.
    shape.direction = std::clamp(direction_, 0, 2);
    return shape;
}

}  // namespace engine
