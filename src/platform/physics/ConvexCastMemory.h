#pragma once
// Platform-internal: what Bullet's casts against one convex shape told their callbacks, kept to
// tell them again.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// Bullet's cast of a convex shape, or of a ray, against one convex, non-compound shape
// (btCollisionWorld::objectQuerySingle, btCollisionWorld::rayTestSingle) reads nothing but the
// shapes' geometry, the cast's two poses, the target's pose and what its callback has so far (the
// closest fraction, and for a ray the flags that choose its method), and tells the callback at
// most one hit, made of those numbers alone. Asked again with the very same numbers (bit for bit)
// it tells the very same hit, or none: so what it told is kept and told again instead of casting.
// Only boxes, spheres and capsules take part, whose whole geometry is their dimensions, margin,
// scaling and axis. Characters walking the same ground, standing where they stood or coming back
// to the same places after a reload ask the same casts again and again.
class ConvexCastMemory {
public:
    ConvexCastMemory();

    // Does what btCollisionWorld::objectQuerySingle does for `object`, against its own shape at its
    // own pose, with no allowed penetration.
    void Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, btCollisionObject& object,
               btCollisionWorld::ConvexResultCallback& callback);
    // Does what btCollisionWorld::rayTestSingle does for `object`, against its own shape at its own
    // pose, for a ray from `from` to `to` (unturned poses, as btCollisionWorld::rayTest makes them).
    void Ray(const btTransform& from, const btTransform& to, btCollisionObject& object,
             btCollisionWorld::RayResultCallback& callback);

    // The memory of this thread.
    static ConvexCastMemory& Here();

private:
    // A shape: its type, dimensions, margin, scaling and axis. A pose: nine of its basis and three
    // of its origin.
    static constexpr size_t kShapeNumbers = 9;
    static constexpr size_t kPoseNumbers = 12;
    // Both shapes, the cast's two poses, the target's pose and the fraction so far.
    static constexpr size_t kSweepNumbers = 2 * kShapeNumbers + 3 * kPoseNumbers + 1;
    // The target's shape and pose, the ray's two ends, the fraction so far and the flags.
    static constexpr size_t kRayNumbers = kShapeNumbers + kPoseNumbers + 3 + 3 + 2;

    struct Told {
        bool hit = false;
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
        btScalar fraction = 0;
    };
    template <size_t N>
    struct Table {
        using Key = std::array<btScalar, N>;
        struct Entry {
            bool used = false;
            Key key{};
            Told told;
        };
        std::vector<Entry> entries;
        Table();
        Entry& Slot(const Key& key);
    };

    static bool Describe(const btCollisionShape& shape, btScalar* out);
    static void PutPose(const btTransform& pose, btScalar* out);

    Table<kSweepNumbers> sweeps_;
    Table<kRayNumbers> rays_;
};

}  // namespace engine
