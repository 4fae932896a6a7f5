#pragma once
// Platform-internal: the character mover's view of the collision world, for its collide-and-slide.
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;
struct btBroadphaseProxy;

namespace engine {

class Collider;

struct SweepHit {
    float distance = 0;  // how far the capsule's centre travelled before touching
    Vector3 point;
    Vector3 normal;  // away from the surface, toward the capsule
    Collider* collider = nullptr;
};

// An upright capsule swept through the world. It is blocked by solid colliders on layers
// `collidesWith`, never by triggers nor by anything in its owner's own subtree (that moves
// with it).
class CharacterSweep {
public:
    // How far beyond a contact point SurfaceNormalBeyond looks, at most.
    static constexpr float kProbeReach = 0.25f;

    CharacterSweep(btCollisionWorld& world, const Collider& owner, float radius, float halfSegment,
                   LayerMask collidesWith);

    // The first surface met moving `distance` along the unit `direction` from `center`.
    // Surfaces it slides along or moves away from do not count.
    std::optional<SweepHit> Cast(Vector3 center, Vector3 direction, float distance) const;
    // The normal of the surface just beyond a contact point, looked at from above: on the
    // edge of a step it is the step's top, not the slanted normal of the edge.
    Vector3 SurfaceNormalBeyond(const SweepHit& hit, Vector3 center) const;
    // Where the capsule at `center` stops overlapping what it was pushed into.
    Vector3 Depenetrate(Vector3 center) const;

    // A cheap first cut before the exact test: never the owner's own capsule nor a collider that
    // does not block. With `path` (the capsule's centre moving from its first to its second
    // point), also never a sphere or capsule that stays clear of the capsule all along it, and for
    // a sweep (where only surfaces moved into count) never an upright capsule beside a straight
    // rise or fall, which it can only slide along.
    bool MayBlock(const btBroadphaseProxy* proxy, const Vector3* path = nullptr, bool sweeping = false) const;
    bool Blocks(const Collider* collider) const;

private:
    bool StaysClear(const btCollisionObject& object, Vector3 from, Vector3 to) const;
    bool StaysClear(const btCollisionShape& shape, const btTransform& pose, Vector3 from, Vector3 to) const;
    bool OnlyGrazes(const btCollisionObject& object, Vector3 from, Vector3 to) const;

    btCollisionWorld& world_;
    const Collider& owner_;
    float radius_;
    float halfSegment_;
    LayerMask collidesWith_;
};

}  // namespace engine
