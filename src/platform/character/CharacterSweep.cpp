#include "platform/character/CharacterSweep.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletAccess.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

// Only a surface the capsule moves into stops it; one it grazes (dot near 0) it slides past.
constexpr float kApproachDot = -1e-4f;
// Ground probe: how far beyond the contact point the ray looks down, from how high above it and
// to how far below it. The inset clears the rounded margin of box edges; the ray stops just
// under the contact so that a floor further down is never taken for the surface beyond.
constexpr float kProbeInset = 0.05f;
constexpr float kProbeHeight = 0.2f;
constexpr float kProbeDrop = 0.01f;
constexpr int kDepenetrationPasses = 4;

btTransform At(Vector3 center) { return btTransform(btQuaternion::getIdentity(), ToBullet(center)); }

struct ClosestApproach : btCollisionWorld::ConvexResultCallback {
    const CharacterSweep& sweep;
    btVector3 direction;
    std::optional<SweepHit> hit;
    float distance;

    ClosestApproach(const CharacterSweep& s, Vector3 d, float length)
        : sweep(s), direction(ToBullet(d)), distance(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return sweep.MayBlock(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderOf(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!sweep.Blocks(collider)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.fuzzyZero()) return m_closestHitFraction;
        normal.normalize();
        if (normal.dot(direction) > kApproachDot) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = SweepHit{float(result.m_hitFraction) * distance, ToEngine(result.m_hitPointLocal), ToEngine(normal),
                       collider};
        return result.m_hitFraction;
    }
};

struct ClosestSurface : btCollisionWorld::RayResultCallback {
    const CharacterSweep& sweep;
    Vector3 normal;

    explicit ClosestSurface(const CharacterSweep& s) : sweep(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return sweep.MayBlock(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (!sweep.Blocks(ColliderOf(result.m_collisionObject, result.m_localShapeInfo))) return m_closestHitFraction;
        const btVector3 world =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = ToEngine(world).normalized();
        return result.m_hitFraction;
    }
};

// The deepest overlap: pushing out of one surface at a time keeps a floor touched at several
// points from pushing several times over.
struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
    const CharacterSweep& sweep;
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    btScalar depth = 0;

    DeepestOverlap(const CharacterSweep& s, const btCollisionObject* p) : sweep(s), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return sweep.MayBlock(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        const int otherIndex = probeIsA ? indexB : indexA;
        if (-point.getDistance() <= depth || !sweep.Blocks(ColliderOf(other->getCollisionObject(), otherIndex))) {
            return 0;
        }
        // The normal on B points from B toward A.
        const btVector3 outward = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        depth = -point.getDistance();
        push = outward * depth;
        return 0;
    }
};

}  // namespace

CharacterSweep::CharacterSweep(btCollisionWorld& world, const Collider& owner, float radius, float halfSegment,
                               LayerMask collidesWith)
    : world_(world), owner_(owner), radius_(radius), halfSegment_(halfSegment), collidesWith_(collidesWith) {}

bool CharacterSweep::MayBlock(const btBroadphaseProxy* proxy) const {
    return proxy->m_clientObject != CollisionObjectOf(owner_);
}

bool CharacterSweep::Blocks(const Collider* collider) const {
    if (!collider || collider->isTrigger()) return false;
    if (collider->transform().IsChildOf(owner_.transform())) return false;
    return collidesWith_.Contains(collider->gameObject().layer());
}

std::optional<SweepHit> CharacterSweep::Cast(Vector3 center, Vector3 direction, float distance) const {
    if (distance <= 0) return std::nullopt;
    btCapsuleShape shape(radius_, 2 * halfSegment_);
    ClosestApproach approach(*this, direction, distance);
    ConvexSweep(world_, shape, At(center), At(center + direction * distance), approach);
    return approach.hit;
}

Vector3 CharacterSweep::SurfaceNormalBeyond(const SweepHit& hit, Vector3 center) const {
    Vector3 outward = hit.point - center;
    outward.y = 0;
    outward = outward.normalized();
    const Vector3 above = hit.point + outward * kProbeInset + Vector3::up() * kProbeHeight;
    const Vector3 below = above + Vector3::down() * (kProbeHeight + kProbeDrop);
    ClosestSurface surface(*this);
    world_.rayTest(ToBullet(above), ToBullet(below), surface);
    return surface.hasHit() ? surface.normal : hit.normal;
}

Vector3 CharacterSweep::Depenetrate(Vector3 center) const {
    btCapsuleShape shape(radius_, 2 * halfSegment_);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        probe.setWorldTransform(At(center));
        DeepestOverlap overlap(*this, &probe);
        world_.contactTest(&probe, overlap);
        if (overlap.depth <= 0) break;
        center += ToEngine(overlap.push);
    }
    return center;
}

}  // namespace engine
