#include "platform/character/CharacterSweep.h"

#include <algorithm>
#include <cmath>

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
static_assert(CharacterSweep::kProbeReach >= kProbeHeight + kProbeInset);
constexpr int kDepenetrationPasses = 4;

btTransform At(Vector3 center) { return btTransform(btQuaternion::getIdentity(), ToBullet(center)); }

// Closer than this to clear, a round shape is left to the exact test: well above the tolerance
// of Bullet's sweeps and contacts, well below the air a mover keeps in front of what it touches.
constexpr float kClearance = 1e-3f;
// An axis leaning less than this from the vertical counts as upright: the slant it gives a normal
// is far below what the sweep takes for a surface moved into.
constexpr float kUpright = 1e-5f;

// A vertical cylinder holding a shape: its axis's point seen from above, its radius and the
// heights it spans.
struct Column {
    float x, z, radius, low, high;
};

// The column holding a sphere or a capsule (a capsule's ends move its axis's point as they tilt).
std::optional<Column> ColumnOf(const btCollisionShape& shape, const btTransform& pose) {
    const btVector3 center = pose.getOrigin();
    btVector3 half(0, 0, 0);
    btScalar radius = 0;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    } else {
        return std::nullopt;
    }
    const float reach = float(radius + btSqrt(half.x() * half.x() + half.z() * half.z()));
    const float rise = float(btFabs(half.y()) + radius);
    return Column{float(center.x()), float(center.z()), reach, float(center.y()) - rise, float(center.y()) + rise};
}

// The distance, seen from above, from a point to the segment from `a` to `b`.
float FlatDistance(float x, float z, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length = dx * dx + dz * dz;
    float t = length > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / length : 0.0f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float ox = a.x + dx * t - x, oz = a.z + dz * t - z;
    return std::sqrt(ox * ox + oz * oz);
}

struct ClosestApproach : btCollisionWorld::ConvexResultCallback {
    const CharacterSweep& sweep;
    btVector3 direction;
    std::optional<SweepHit> hit;
    float distance;
    Vector3 path[2];

    ClosestApproach(const CharacterSweep& s, Vector3 from, Vector3 d, float length)
        : sweep(s), direction(ToBullet(d)), distance(length), path{from, from + d * length} {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return sweep.MayBlock(proxy, path, true); }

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
    Vector3 path[2];

    DeepestOverlap(const CharacterSweep& s, const btCollisionObject* p, Vector3 center)
        : sweep(s), probe(p), path{center, center} {}

    // Only overlaps count, so what stays clear of the capsule where it stands need not be tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return sweep.MayBlock(proxy, path); }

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

bool CharacterSweep::MayBlock(const btBroadphaseProxy* proxy, const Vector3* path, bool sweeping) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == CollisionObjectOf(owner_)) return false;
    if (const Collider* collider = SoleColliderOf(object); collider && !Blocks(collider)) return false;
    if (!path) return true;
    return !StaysClear(*object, path[0], path[1]) && !(sweeping && OnlyGrazes(*object, path[0], path[1]));
}

bool CharacterSweep::OnlyGrazes(const btCollisionObject& object, Vector3 from, Vector3 to) const {
    // Rising or falling straight beside an upright capsule whose axis shares a height with the
    // capsule's own the whole way, the nearest points of the two can always be taken level with
    // each other: any touch has a level normal, across the motion, and is slid past.
    if (from.x != to.x || from.z != to.z) return false;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btTransform& pose = object.getWorldTransform();
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
    if (btFabs(axis.x()) > kUpright || btFabs(axis.z()) > kUpright) return false;
    const btVector3 middle = pose.getOrigin();
    const float apart = std::hypot(float(middle.x()) - from.x, float(middle.z()) - from.z);
    if (apart <= kClearance) return false;  // axes in line: no telling which way a touch faces
    const float half = float(btFabs(axis.y()) * capsule.getHalfHeight());
    const float low = float(middle.y()) - half, high = float(middle.y()) + half;
    auto spans = [&](float y) { return y - halfSegment_ <= high && y + halfSegment_ >= low; };
    return spans(from.y) && spans(to.y);
}

bool CharacterSweep::StaysClear(const btCollisionObject& object, Vector3 from, Vector3 to) const {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() == 0) return false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
            if (!StaysClear(*compound.getChildShape(i), pose, from, to)) return false;
        }
        return true;
    }
    return StaysClear(shape, object.getWorldTransform(), from, to);
}

bool CharacterSweep::StaysClear(const btCollisionShape& shape, const btTransform& pose, Vector3 from,
                                Vector3 to) const {
    const std::optional<Column> column = ColumnOf(shape, pose);
    if (!column) return false;
    const float low = std::min(from.y, to.y) - halfSegment_ - radius_;
    const float high = std::max(from.y, to.y) + halfSegment_ + radius_;
    if (column->low > high + kClearance || column->high < low - kClearance) return true;
    return FlatDistance(column->x, column->z, from, to) > radius_ + column->radius + kClearance;
}

bool CharacterSweep::Blocks(const Collider* collider) const {
    if (!collider || collider->isTrigger()) return false;
    if (collider->transform().IsChildOf(owner_.transform())) return false;
    return collidesWith_.Contains(collider->gameObject().layer());
}

std::optional<SweepHit> CharacterSweep::Cast(Vector3 center, Vector3 direction, float distance) const {
    if (distance <= 0) return std::nullopt;
    btCapsuleShape shape(radius_, 2 * halfSegment_);
    ClosestApproach approach(*this, center, direction, distance);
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
    RayTest(world_, ToBullet(above), ToBullet(below), surface);
    return surface.hasHit() ? surface.normal : hit.normal;
}

Vector3 CharacterSweep::Depenetrate(Vector3 center) const {
    btCapsuleShape shape(radius_, 2 * halfSegment_);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        probe.setWorldTransform(At(center));
        DeepestOverlap overlap(*this, &probe, center);
        world_.contactTest(&probe, overlap);
        if (overlap.depth <= 0) break;
        center += ToEngine(overlap.push);
    }
    return center;
}

}  // namespace engine
