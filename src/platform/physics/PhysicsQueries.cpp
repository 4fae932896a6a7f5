// Ray casts, sphere casts and overlap spheres over the Bullet world, with the engine's rules:
// live layers, triggers on request, no colliders around the start.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// Decides what a query may see, at two levels. AcceptsObject is the coarse test on a whole Bullet
// object, and Accepts is the exact one on a single collider. Passing the first does not settle the
// second, so callers test the collider again once they know which one was met.
struct QueryFilter {
    LayerMask mask;
    bool triggers = true;

    bool Accepts(const ColliderSlot& slot) const {
        return mask.Contains(slot.collider->gameObject().layer()) && (triggers || !slot.trigger);
    }
    bool AcceptsObject(const btCollisionObject* object) const {
        // The user index tells what the user pointer holds, so it has to be checked before either
        // cast.
        if (object->getUserIndex() == int(SlotKind::Collider)) {
            return Accepts(*static_cast<const ColliderSlot*>(object->getUserPointer()));
        }
        if (object->getUserIndex() != int(SlotKind::Body)) return false;
        const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
        // One acceptable child is enough. A body with children on layers 0 and 8 passes a mask of
        // layer 8 alone, and a hit on the layer 0 child must then be turned down by Accepts.
        return std::any_of(body->children.begin(), body->children.end(),
                           [this](const ColliderSlot* child) { return Accepts(*child); });
    }
};

// For a compound shape Bullet puts the child's index in m_triangleIndex. Without shape info, -1
// stands for no particular child.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Keeps the nearest acceptable hit of a ray. Filter and origin must be set before the test starts,
// since both callbacks read them.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 origin;
    const ColliderSlot* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderSlot* slot = ColliderSlotOf(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
        // A radius of 0 asks whether the collider contains the origin. Refusing must leave the
        // closest fraction as it was; lowering it here would let a collider around the origin hide
        // those behind it.
        if (!slot || !filter.Accepts(*slot) || SlotTouchesSphere(*slot, origin, 0)) return m_closestHitFraction;
        // Bullet passes over anything farther than this fraction, so a later accepted hit is
        // nearer and may simply replace the stored one.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        best = slot;
        // A local normal needs only the object's rotation; its position must not be added to a
        // direction.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// The sphere's counterpart of RayCallback. It also needs the radius set beforehand, because the
// remembered overlap answers hold for one origin and radius only.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 origin;
    float radius = 0;
    const ColliderSlot* best = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
    // Colliders checked for overlap at the start.
    mutable std::vector<std::pair<const ColliderSlot*, bool>> atStart;

    // What the sphere overlaps at its start is never reported, so it is not swept against at all:
    // a sweep that starts in contact is the costliest kind Bullet does.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.AcceptsObject(object)) return false;
        // A single child must pass both tests. A body whose accepted child overlaps the start and
        // whose other child is filtered out is not swept.
        if (const BodySlot* body = BodySlotOf(object)) {
            return std::any_of(body->children.begin(), body->children.end(), [this](const ColliderSlot* child) {
                return filter.Accepts(*child) && !OverlapsAtStart(*child);
            });
        }
        const ColliderSlot* slot = ColliderSlotOf(object, -1);
        return slot && !OverlapsAtStart(*slot);
    }
    // Both callbacks ask this, possibly several times for one collider, so the exact test runs
    // once per collider and its answer is kept in the list.
    bool OverlapsAtStart(const ColliderSlot& slot) const {
        for (auto& [checked, overlaps] : atStart) {
            if (checked == &slot) return overlaps;
        }
        const bool overlaps = SlotTouchesSphere(slot, origin, radius);
        atStart.emplace_back(&slot, overlaps);
        return overlaps;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderSlot* slot = ColliderSlotOf(result.m_hitCollisionObject, ChildIndexOf(result.m_localShapeInfo));
        // Repeats the tests per collider, because a body let through for one child may be hit on
        // another that is filtered out or overlaps the start.
        if (!slot || !filter.Accepts(*slot) || OverlapsAtStart(*slot)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        best = slot;
        point = result.m_hitPointLocal;  // Bullet gives it in world space
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Collects objects by their bounding boxes, so what it finds are candidates that still need the
// exact test.
struct BroadphaseGather : btBroadphaseAabbCallback {
    const QueryFilter* filter = nullptr;
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter->AcceptsObject(object)) found.push_back(object);
        return true;
    }
};

// How far a query along `direction` can meet anything: up to where it leaves the box around
// every object in the world (infinite rays become finite ones), 0 when it misses that box.
float Reach(const PhysicsState& state, const btVector3& origin, const btVector3& direction, float maxDistance,
            float radius) {
    btVector3 low, high;
    state.broadphase.getBroadphaseAabb(low, high);
    // The sphere's surface can touch something while its centre is still a radius outside the box.
    // The extra 1 is slack on each side.
    const btVector3 margin(radius + 1, radius + 1, radius + 1);
    low -= margin;
    high += margin;
    // Narrows the stretch of the ray inside the box axis by axis. Starting at x = -10 toward +x,
    // with a box from 0 to 5 and radius 0, the widened box is -1 to 6, giving enter 9 and leave
    // 16, so the reach is 16. With a maxDistance of 4, leave stays 4, below enter, and the result
    // is 0.
    float enter = 0, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = float(origin[axis]), d = float(direction[axis]);
        // A ray all but parallel to these faces never crosses them, so it only has to start
        // between them; dividing by a zero component could give NaN.
        if (std::fabs(d) < 1e-12f) {
            if (o < low[axis] || o > high[axis]) return 0;
            continue;
        }
        float near = (float(low[axis]) - o) / d, far = (float(high[axis]) - o) / d;
        // Going in the negative direction, the ray meets the high face first.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? leave : 0;
}

void FillHit(RaycastHit& hit, const ColliderSlot& slot) {
    hit.collider = slot.collider;
    hit.rigidbody = slot.body ? slot.body->rigidbody : nullptr;
    // A collider with a body reports the body's transform; its own is still reachable through
    // hit.collider.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &slot.collider->transform();
}

}  // namespace

// Files the colliders by layer and refiles them only when a layer or the collider set has changed
// since the last call. The returned lists are the state's own, so a later call may rewrite them.
const std::array<std::vector<const ColliderSlot*>, LayerMask::kLayerCount>& PhysicsState::CollidersByLayer() {
    if (layersFiledAt[0] == LayerChanges::count() && layersFiledAt[1] == colliderSetChanges) return byLayer;
    layersFiledAt[0] = LayerChanges::count();
    layersFiledAt[1] = colliderSetChanges;
    for (auto& filed : byLayer) filed.clear();
    for (const auto& slot : colliders) {
        // The mask keeps the index within 0 to 31: layer 33 is filed under 1 and -1 under 31.
        byLayer[size_t(unsigned(slot->collider->gameObject().layer()) & 31u)].push_back(slot.get());
    }
    return byLayer;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction query) {
    const Vector3 unit = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (!(maxDistance > 0) || unit == Vector3::zero()) return false;
    const btVector3 from = ToBullet(origin), along = ToBullet(unit);
    const float length = Reach(*state_, from, along, maxDistance, 0);
    if (length <= 0) return false;
    RayCallback callback;
    callback.filter = {mask, query == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                         : query == QueryTriggerInteraction::Collide};
    callback.origin = from;
    state_->world.rayTest(from, from + along * length, callback);
    if (!callback.best) return false;
    // The fraction is of the clipped length, not of maxDistance: 0.25 of a reach of 16 is a
    // distance of 4.
    hit.distance = float(callback.m_closestHitFraction) * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = ToEngine(callback.normal).normalized();
    FillHit(hit, *callback.best);
    return true;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggerInteraction query) {
    const Vector3 unit = direction.normalized();
    if (!(maxDistance > 0) || !(radius >= 0) || unit == Vector3::zero()) return false;
    const btVector3 from = ToBullet(origin), along = ToBullet(unit);
    const float length = Reach(*state_, from, along, maxDistance, radius);
    if (length <= 0) return false;
    SweepCallback callback;
    callback.filter = {mask, query == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                         : query == QueryTriggerInteraction::Collide};
    callback.origin = from;
    callback.radius = radius;
    const btSphereShape sphere(radius);
    const btQuaternion still = btQuaternion::getIdentity();
    const btTransform start(still, from), end(still, from + along * length);
    std::vector<btCollisionObject*>& found = state_->sphereCastCandidates;
    // Without a candidate list, Bullet sweeps the whole world. With one, only the candidates are
    // swept, or the last answer is reused if the question and the candidates match.
    if (!ShortSweepCandidates(state_->world, sphere, start, end, callback, found)) {
        state_->world.convexSweepTest(&sphere, start, end, callback);
    } else {
        // UseGlobal has already been resolved to a plain bool, so switching the global setting
        // makes a different question.
        const SphereCastMemory::Question question{from, end.getOrigin(), btScalar(radius), mask.value,
                                                  callback.filter.triggers};
        SphereCastMemory::Outcome outcome;
        if (state_->lastSphereCast.Recall(question, found, outcome)) {
            // A recalled answer goes into the callback, so the code below need not know where it
            // came from. A remembered miss has a null best and returns false as a fresh one would.
            callback.best = outcome.best;
            callback.m_closestHitFraction = outcome.fraction;
            callback.point = outcome.point;
            callback.normal = outcome.normal;
        } else {
            SweepCandidates(sphere, start, end, found, callback);
            state_->lastSphereCast.Keep(
                question, found, {callback.best, callback.m_closestHitFraction, callback.point, callback.normal});
        }
    }
    if (!callback.best) return false;
    hit.distance = float(callback.m_closestHitFraction) * length;
    // The contact point comes from the sweep; origin plus distance would give the sphere's centre
    // at impact.
    hit.point = ToEngine(callback.point);
    hit.normal = ToEngine(callback.normal).normalized();
    FillHit(hit, *callback.best);
    return true;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction query,
                                 std::vector<Collider*>& out) {
    out.clear();
    // A negative or NaN radius finds nothing, while 0 tests a single point.
    if (!(radius >= 0)) return;
    const QueryFilter filter{mask, query == QueryTriggerInteraction::UseGlobal
                                       ? queriesHitTriggers_
                                       : query == QueryTriggerInteraction::Collide};
    const btVector3 at = ToBullet(center);
    std::vector<const ColliderSlot*> touching;
    auto consider = [&](const ColliderSlot* slot) {
        if (filter.Accepts(*slot) && SlotTouchesSphere(*slot, at, radius)) touching.push_back(slot);
    };
    // A mask of a few sparse layers (a scanner's targets) looks at those layers' colliders only:
    // a wide sphere's box would hold nearly everything in the world. Either way the same exact
    // test decides, and the result is sorted.
    const auto& byLayer = state_->CollidersByLayer();
    size_t inMask = 0;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (mask.Contains(layer)) inMask += byLayer[size_t(layer)].size();
    }
    // With 100 colliders in the world, up to 25 in the masked layers are tested one by one; from
    // 26 on the broadphase is asked.
    if (inMask * 4 <= state_->colliders.size()) {
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
            if (!mask.Contains(layer)) continue;
            for (const ColliderSlot* slot : byLayer[size_t(layer)]) consider(slot);
        }
    } else {
        BroadphaseGather gather;
        gather.filter = &filter;
        const btVector3 reach(radius, radius, radius);
        // The box encloses the sphere, so it can also bring in colliders near its corners, which
        // consider() drops.
        state_->broadphase.aabbTest(at - reach, at + reach, gather);
        for (const btCollisionObject* object : gather.found) {
            if (const BodySlot* body = BodySlotOf(object)) {
                for (const ColliderSlot* child : body->children) consider(child);
            } else {
                consider(ColliderSlotOf(object, -1));
            }
        }
    }
    // The two paths find colliders in different orders; sorting by serial makes the result
    // independent of the path taken.
    std::sort(touching.begin(), touching.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    for (const ColliderSlot* slot : touching) out.push_back(slot->collider);
}

}  // namespace engine
