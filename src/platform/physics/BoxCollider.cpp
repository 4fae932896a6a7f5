/*
 * Holds a box's size as a declared field and describes the box as a ColliderShape, built afresh on
 * each call; setting an equal size returns early, without calling ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct BoxColliderFields {
    static void Declare(TypeBuilder<BoxCollider>& type) { type.Field("size", &BoxCollider::size_); }
};

ENGINE_DEFINE_TYPE(BoxCollider, "BoxCollider") { BoxColliderFields::Declare(type); }

void BoxCollider::SetSize(Vector3 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center();
    shape.size = size_;
    return shape;
}

}  // namespace engine
