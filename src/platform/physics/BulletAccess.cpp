#include "platform/physics/BulletAccess.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"

namespace engine {

btCollisionWorld& CollisionWorldOf(PhysicsWorld& world) { return world.state().world; }

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    const ColliderSlot* slot = ColliderSlotOf(object, childIndex);
    return slot ? slot->collider : nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return ColliderOf(object, info ? info->m_triangleIndex : -1);
}

btCollisionObject* CollisionObjectOf(const Collider& collider) {
    const ColliderSlot* slot = SlotAccess::Of(collider);
    if (!slot) return nullptr;
    return slot->child >= 0 ? slot->body->body.get() : slot->object.get();
}

bool QueryAccepts(const Collider& collider, LayerMask mask, bool hitTriggers) {
    return mask.Contains(collider.gameObject().layer()) && (hitTriggers || !collider.isTrigger());
}

void MarkCharacterMover(Collider& collider, bool mover) {
    if (collider.characterMover_ == mover) return;
    collider.characterMover_ = mover;
    collider.ShapeChanged();
}

void PlaceNow(Collider& collider) {
    ColliderSlot* slot = SlotAccess::Of(collider);
    if (!slot) return;
    PhysicsWorld& world = *SlotAccess::WorldOf(collider);
    if (!PlaceSlot(world.state(), *slot)) world.SyncTransforms();
}

}  // namespace engine
