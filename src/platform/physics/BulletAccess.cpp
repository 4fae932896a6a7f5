/*
 * Asks Bullet's broadphase which objects a ray or a short sweep may meet, then runs the exact
 * tests through ConvexCastMemory. A short sweep goes through ShortSweepCandidates and then
 * SweepCandidates, with a list of objects between them, while ConvexSweep joins the two and gives
 * long sweeps to Bullet. The remaining functions use collider slots to get from a Bullet object to
 * its collider and back, and to bring a moved collider's object up to date.
 */
#include "platform/physics/BulletAccess.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ConvexCastMemory.h"
#include "platform/physics/PhysicsState.h"

#include <vector>

namespace engine {
namespace {

// Only collects: no object is swept during the broadphase walk, and returning true keeps the walk
// going. Both pointers must be set before it is handed to aabbTest.
struct Candidates : btBroadphaseAabbCallback {
    btCollisionWorld::ConvexResultCallback* callback = nullptr;
    std::vector<btCollisionObject*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* handle = const_cast<btBroadphaseProxy*>(proxy);
        if (callback->needsCollision(handle)) found->push_back(static_cast<btCollisionObject*>(handle->m_clientObject));
        return true;
    }
};

// What btCollisionWorld::rayTest gives the broadphase to walk with (the same direction, its
// inverse and length, worked out the same way, so the walk meets the same proxies in the same
// order), testing each object its callback wants through the cast memory.
struct RememberingRay : btBroadphaseRayCallback {
    btTransform from, to;
    btCollisionWorld::RayResultCallback& callback;
    ConvexCastMemory& memory;

    RememberingRay(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& c)
        : callback(c), memory(ConvexCastMemory::Here()) {
        from.setIdentity();
        from.setOrigin(rayFrom);
        to.setIdentity();
        to.setOrigin(rayTo);
        btVector3 direction = rayTo - rayFrom;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            // A zero component gets a huge inverse instead of a division by zero. A ray from the
            // origin to (3, 0, 4) has direction (0.6, 0, 0.8), inverses of about 1.67,
            // BT_LARGE_FLOAT and 1.25, and an m_lambda_max of 5, its length.
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0;
        }
        m_lambda_max = direction.dot(rayTo - rayFrom);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == btScalar(0.f)) return false;  // as Bullet's own ray stops
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (callback.needsCollision(object->getBroadphaseHandle())) memory.Ray(from, to, *object, callback);
        return true;
    }
};

}  // namespace

void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    RememberingRay ray(from, to, callback);
    world.getBroadphase()->rayTest(from, to, ray);
}

// On false, `found` keeps whatever it held before, so read it only after true. The callback's
// filter is applied here, and SweepCandidates does not ask it again.
bool ShortSweepCandidates(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                          const btTransform& to, btCollisionWorld::ConvexResultCallback& callback,
                          std::vector<btCollisionObject*>& found) {
    // A long sweep's box holds far more than its ray walk meets: that one is left to Bullet.
    constexpr btScalar kShortSweep = 2;
    // Squared lengths are compared: a move of (1, 0, 1) gives 2 against 4 and is short, one of (2,
    // 1, 0) gives 5 and is long. Turning on the spot counts as short, whatever the angle.
    if ((to.getOrigin() - from.getOrigin()).length2() > kShortSweep * kShortSweep) return false;
    btVector3 low, high;
    if (from.getBasis() == to.getBasis()) {
        // Not turning: the shape's boxes at both ends hold it all the way.
        btVector3 lowTo, highTo;
        shape.getAabb(from, low, high);
        shape.getAabb(to, lowTo, highTo);
        low.setMin(lowTo);
        high.setMax(highTo);
    } else {
        btVector3 center;
        btScalar radius;
        shape.getBoundingSphere(center, radius);
        // Turning can swing an off-centre sphere to any side of the origin, so its offset is added
        // to the radius: radius 0.5 with a centre 0.3 away reaches 0.8. A move from x = 0 to x = 1
        // then gets a box from -0.8 to 1.8 along x.
        const btScalar reach = radius + center.length();
        const btVector3 margin(reach, reach, reach);
        low = high = from.getOrigin();
        low.setMin(to.getOrigin());
        high.setMax(to.getOrigin());
        low -= margin;
        high += margin;
    }
    found.clear();
    Candidates candidates;
    candidates.callback = &callback;
    candidates.found = &found;
    world.getBroadphase()->aabbTest(low, high, candidates);
    return true;
}

// Takes the shape and poses the list was made for; with others, an object in the way may not be
// listed. The list does not own its objects, so they must outlive the time between the two halves.
void SweepCandidates(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                     const std::vector<btCollisionObject*>& found, btCollisionWorld::ConvexResultCallback& callback) {
    ConvexCastMemory& memory = ConvexCastMemory::Here();
    for (btCollisionObject* object : found) {
        if (callback.m_closestHitFraction == btScalar(0)) break;  // as Bullet's own sweep stops
        memory.Sweep(shape, from, to, *object, callback);
    }
}

void ConvexSweep(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                 btCollisionWorld::ConvexResultCallback& callback) {
    std::vector<btCollisionObject*> found;
    if (!ShortSweepCandidates(world, shape, from, to, callback, found)) {
        world.convexSweepTest(&shape, from, to, callback);
        return;
    }
    SweepCandidates(shape, from, to, found, callback);
}

btCollisionWorld& CollisionWorldOf(PhysicsWorld& world) { return world.state().world; }

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    const ColliderSlot* slot = ColliderSlotOf(object, childIndex);
    return slot ? slot->collider : nullptr;
}

Collider* SoleColliderOf(const btCollisionObject* object) {
    // The user index is checked before the cast, since it tells whether the user pointer leads to
    // a ColliderSlot.
    if (!object || object->getUserIndex() != int(SlotKind::Collider)) return nullptr;
    return static_cast<const ColliderSlot*>(object->getUserPointer())->collider;
}

Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return ColliderOf(object, info ? info->m_triangleIndex : -1);
}

btCollisionObject* CollisionObjectOf(const Collider& collider) {
    const ColliderSlot* slot = SlotAccess::Of(collider);
    if (!slot) return nullptr;
    // A child index of 0 or more marks a part of the body's compound shape, carried by the body's
    // object; a negative one means the collider has an object of its own.
    return slot->child >= 0 ? slot->body->body.get() : slot->object.get();
}

bool QueryAccepts(const Collider& collider, LayerMask mask, bool hitTriggers) {
    return mask.Contains(collider.gameObject().layer()) && (hitTriggers || !collider.isTrigger());
}

// CharacterController's constructor sets this mark on itself. A real change goes through
// ShapeChanged, as a new size or radius does.
void MarkCharacterMover(Collider& collider, bool mover) {
    if (collider.characterMover_ == mover) return;
    collider.characterMover_ = mover;
    collider.ShapeChanged();
}

// CharacterController::Finish calls this after setting the position, so that later queries meet
// the mover where it now stands.
void PlaceNow(Collider& collider) {
    ColliderSlot* slot = SlotAccess::Of(collider);
    // A collider out of the world has no slot; leaving here also keeps WorldOf from being
    // dereferenced for it.
    if (!slot) return;
    PhysicsWorld& world = *SlotAccess::WorldOf(collider);
    // If the one slot cannot be placed by itself, the whole world's transforms are synced instead.
    if (!PlaceSlot(world.state(), *slot)) world.SyncTransforms();
}

}  // namespace engine
