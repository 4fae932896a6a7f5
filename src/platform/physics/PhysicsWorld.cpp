#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

PhysicsState::PhysicsState() { layerCollisions.fill(~0u); }
PhysicsState::~PhysicsState() = default;

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
           (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), state_(std::make_unique<PhysicsState>()) {
    state_->world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Raycast(Vector3, Vector3, RaycastHit&, float, LayerMask, QueryTriggerInteraction) { return false; }
bool PhysicsWorld::SphereCast(Vector3, float, Vector3, RaycastHit&, float, LayerMask, QueryTriggerInteraction) {
    return false;
}
void PhysicsWorld::OverlapSphere(Vector3, float, LayerMask, QueryTriggerInteraction, std::vector<Collider*>&) {}

Vector3 PhysicsWorld::gravity() const { return ToEngine(state_->world.getGravity()); }
void PhysicsWorld::SetGravity(Vector3 gravity) { state_->world.setGravity(ToBullet(gravity)); }
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
LayerMask PhysicsWorld::GetLayerCollisionMask(int) const { return LayerMask::Everything(); }
void PhysicsWorld::SyncTransforms() {}
int PhysicsWorld::colliderCount() const { return int(state_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return int(state_->bodies.size()); }
void PhysicsWorld::BeginFrame() {}
void PhysicsWorld::FixedStep(float) {}
void PhysicsWorld::AfterUpdates() {}
void PhysicsWorld::ObjectDestroyed(GameObject&) {}
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(Rigidbody&) {}
void PhysicsWorld::Remove(Rigidbody&) {}
void PhysicsWorld::Rebuild(Collider&) {}
void PhysicsWorld::Rebuild(Rigidbody&) {}

btCollisionWorld& CollisionWorldOf(PhysicsWorld& world) { return world.state().world; }
Collider* ColliderOf(const btCollisionObject*, int) { return nullptr; }
Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return ColliderOf(object, info ? info->m_triangleIndex : -1);
}
btCollisionObject* CollisionObjectOf(const Collider&) { return nullptr; }
bool QueryAccepts(const Collider&, LayerMask, bool) { return false; }
void MarkCharacterMover(Collider& collider, bool mover) { collider.characterMover_ = mover; }
void PlaceNow(Collider&) {}

}  // namespace engine
