#pragma once
// Platform-internal: what Bullet's cast of one convex shape against another told its callback,
// kept to tell it again.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// Bullet's cast of a convex shape against one convex, non-compound shape
// (btCollisionWorld::objectQuerySingle) reads nothing but the two shapes' geometry, the cast's
// two poses, the target's pose and the closest fraction its callback has so far, and tells the
// callback at most one hit, made of those numbers alone. Asked again with the very same numbers
// (bit for bit) it tells the very same hit, or none: so what it told is kept and told again
// instead of casting. Only boxes, spheres and capsules take part, whose whole geometry is their
// dimensions, margin, scaling and axis. Characters walking the same ground, standing where
// they stood or coming back to the same places after a reload ask the same casts again and again.
class ConvexCastMemory {
public:
    ConvexCastMemory();

    // Does what btCollisionWorld::objectQuerySingle does for `object`, against its own shape at its
    // own pose, with no allowed penetration.
    void Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, btCollisionObject& object,
               btCollisionWorld::ConvexResultCallback& callback);

    // The memory of this thread.
    static ConvexCastMemory& Here();

private:
    // A shape: its type, dimensions, margin, scaling and axis. Two poses of the cast, the
    // target's pose (nine of the basis and three of the origin each) and the fraction so far.
    static constexpr size_t kShapeNumbers = 9;
    static constexpr size_t kPoseNumbers = 12;
    static constexpr size_t kKeyNumbers = 2 * kShapeNumbers + 3 * kPoseNumbers + 1;
    using Key = std::array<btScalar, kKeyNumbers>;

    struct Told {
        bool hit = false;
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
        btScalar fraction = 0;
    };
    struct Entry {
        bool used = false;
        Key key{};
        Told told;
    };

    static bool Describe(const btCollisionShape& shape, btScalar* out);
    static void PutPose(const btTransform& pose, btScalar* out);
    static size_t Slot(const Key& key);

    std::vector<Entry> entries_;
};

}  // namespace engine
