/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and a changed
 * trigger flag or centre has the world rebuild it in between. Questions about its place in the
 * world are answered from its slot while it has one, and otherwise from the object's position or
 * the asked point.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct ColliderFields {
    static void Declare(TypeBuilder<Collider>& type) {
        type.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
    }
};

ENGINE_DEFINE_TYPE(Collider, "Collider") { ColliderFields::Declare(type); }

uint64_t Collider::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside the world there is nothing to rebuild, so the setters are valid on a disabled
    // collider and just store the value.
    if (world_) world_->Rebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return slot_ && slot_->body ? slot_->body->rigidbody : nullptr; }

Bounds Collider::bounds() const {
    if (!slot_) return Bounds(transform().position(), Vector3::zero());
    btVector3 low, high;
    slot_->shape->getAabb(SlotWorldPose(*slot_), low, high);
    Bounds box;
    box.SetMinMax(ToEngine(low), ToEngine(high));
    return box;
}

Vector3 Collider::ClosestPoint(Vector3 point) const { return slot_ ? SlotClosestPoint(*slot_, point) : point; }

void Collider::OnEnable() { engine().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
