// Continuous collision: fast bodies are swept along each step so they cannot pass through thin
// walls, characters or triggers between two steps. (Bullet's own sweep skips compound shapes.)
#include <vector>

#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

struct SweepHit {
    const ColliderSlot* slot;
    btScalar fraction;
    btVector3 point;
    btVector3 normal;  // on the collider met, toward the swept shape
};

// Everything a shape meets along its way: solids it moves into, and triggers.
struct StepSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsState* state = nullptr;
    btBroadphaseProxy* self = nullptr;
    btVector3 motion{0, 0, 0};
    std::vector<SweepHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy != self && state->filter.needBroadphaseCollision(self, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderSlot* slot = ColliderSlotOf(result.m_hitCollisionObject, child);
        if (!slot) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Sliding along a solid or leaving it is no impact.
        if (!slot->trigger && normal.dot(motion) >= 0) return m_closestHitFraction;
        hits.push_back({slot, result.m_hitFraction, result.m_hitPointLocal, normal});
        return m_closestHitFraction;  // never shortens the sweep: everything on the way counts
    }
};

}  // namespace

void SweepContinuous(PhysicsState& state, BodySlot& body) {
    btRigidBody& rigid = *body.body;
    const btScalar threshold = rigid.getCcdMotionThreshold();
    if (threshold <= 0 || !rigid.isActive()) return;
    const btTransform before = body.poseBeforeStep;
    const btTransform after = rigid.getWorldTransform();
    const btVector3 motion = after.getOrigin() - before.getOrigin();
    if (motion.length2() <= threshold * threshold) return;

    std::vector<std::pair<const ColliderSlot*, SweepHit>> met;
    btScalar stop = 1;
    for (const ColliderSlot* child : body.children) {
        if (!child->shape->isConvex()) continue;
        StepSweep sweep;
        sweep.state = &state;
        sweep.self = rigid.getBroadphaseHandle();
        sweep.motion = motion;
        ConvexSweep(state.world, static_cast<const btConvexShape&>(*child->shape), before * child->pose,
                    after * child->pose, sweep);
        for (const SweepHit& hit : sweep.hits) {
            met.emplace_back(child, hit);
            if (!hit.slot->trigger) stop = std::min(stop, hit.fraction);
        }
    }
    if (stop < 1) {
        const btTransform at(before.getRotation().slerp(after.getRotation(), stop),
                             before.getOrigin().lerp(after.getOrigin(), stop));
        rigid.setWorldTransform(at);
        rigid.setInterpolationWorldTransform(at);
        state.world.updateSingleAabb(&rigid);
    }
    for (const auto& [child, hit] : met) {
        if (hit.fraction > stop) continue;
        state.swept.push_back({ContactPair::Of(*child, *hit.slot), child->trigger || hit.slot->trigger, child->serial,
                               ToEngine(hit.point), ToEngine(hit.normal), 0});
    }
}

}  // namespace engine
