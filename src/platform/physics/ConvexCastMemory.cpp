/*
 * Answers repeated casts against boxes, spheres and capsules from two tables, one for sweeps and
 * one for rays. A cast is written out as a key of numbers, hashed to a single slot and compared in
 * full. A match replays the stored result to the callback; otherwise Bullet casts through a
 * listener that passes hits on while noting them for the slot. Other shapes go straight to Bullet
 * and leave the tables untouched. Each thread has its own memory, so the tables need no lock.
 */
#include "platform/physics/ConvexCastMemory.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Enough for the casts the characters of a few levels repeat (about 2.3 MB for sweeps and 1.4 MB for
// rays); a new cast takes the place of the one it shares a slot with.
constexpr size_t kEntries = 8192;
// Hash cuts its result to a slot with the mask kEntries - 1, which reaches every slot only when
// the size is a power of two.
static_assert((kEntries & (kEntries - 1)) == 0);

// Passes a sweep's hit on to the callback and notes it.
struct SweepListener : btCollisionWorld::ConvexResultCallback {
    btCollisionWorld::ConvexResultCallback& callback;
    int heard = 0;
    // A replay passes no shape details and says the normal is in world space, so only hits that
    // came that way can be kept.
    bool plain = true;  // every hit came in world space, without shape details
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    btScalar fraction = 0;

    explicit SweepListener(btCollisionWorld::ConvexResultCallback& c) : callback(c) {
        // Bullet reads the limit and the filters from the callback it is handed, which is the
        // listener, so they must match the real one before the cast starts.
        m_closestHitFraction = c.m_closestHitFraction;
        m_collisionFilterGroup = c.m_collisionFilterGroup;
        m_collisionFilterMask = c.m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return callback.needsCollision(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ++heard;
        plain = plain && normalInWorldSpace && result.m_localShapeInfo == nullptr;
        normal = result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        fraction = result.m_hitFraction;
        const btScalar answer = callback.addSingleResult(result, normalInWorldSpace);
        // The callback decides how far its limit shrinks; copying it back keeps Bullet working
        // with that limit instead of the one from the start.
        m_closestHitFraction = callback.m_closestHitFraction;
        return answer;
    }
};

// Passes a ray's hit on to the callback and notes it.
struct RayListener : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback& callback;
    int heard = 0;
    bool plain = true;
    btVector3 normal{0, 0, 0};
    btScalar fraction = 0;

    explicit RayListener(btCollisionWorld::RayResultCallback& c) : callback(c) {
        m_closestHitFraction = c.m_closestHitFraction;
        m_collisionFilterGroup = c.m_collisionFilterGroup;
        m_collisionFilterMask = c.m_collisionFilterMask;
        // The flags choose Bullet's ray method, so without them the listener could hear a
        // different hit than the callback would.
        m_flags = c.m_flags;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return callback.needsCollision(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ++heard;
        plain = plain && normalInWorldSpace && result.m_localShapeInfo == nullptr;
        normal = result.m_hitNormalLocal;
        fraction = result.m_hitFraction;
        const btScalar answer = callback.addSingleResult(result, normalInWorldSpace);
        m_closestHitFraction = callback.m_closestHitFraction;
        return answer;
    }
};

// Where a key falls in a table of `kEntries`.
template <size_t N>
size_t Hash(const std::array<btScalar, N>& key) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const btScalar number : key) {
        // Cleared first because a btScalar may fill only four of the eight bytes; the rest must be
        // the same for equal keys.
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof number);
        hash = (hash ^ bits) * 0x100000001b3ull;
    }
    // Multiplying carries differences only upwards, while the mask keeps the low 13 bits, so the
    // high bits are folded down before the cut.
    return size_t(hash ^ hash >> 29) & (kEntries - 1);
}

}  // namespace

template <size_t N>
ConvexCastMemory::Table<N>::Table() : entries(kEntries) {}

template <size_t N>
typename ConvexCastMemory::Table<N>::Entry& ConvexCastMemory::Table<N>::Slot(const Key& key) {
    return entries[Hash(key)];
}

ConvexCastMemory::ConvexCastMemory() = default;

ConvexCastMemory& ConvexCastMemory::Here() {
    thread_local ConvexCastMemory memory;
    return memory;
}

// Writes kShapeNumbers values to `out`, or returns false with nothing written when the shape is
// not one of the three kinds.
bool ConvexCastMemory::Describe(const btCollisionShape& shape, btScalar* out) {
    int axis = 0;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            // A capsule with radius 0.5 and half height 0.5 has the same dimensions along any
            // axis, so only this number tells such capsules apart.
            axis = static_cast<const btCapsuleShape&>(shape).getUpAxis();
            break;
        default:
            return false;
    }
    const auto& convex = static_cast<const btConvexInternalShape&>(shape);
    const btVector3& dimensions = convex.getImplicitShapeDimensions();
    const btVector3& scaling = convex.getLocalScaling();
    out[0] = btScalar(shape.getShapeType());
    out[1] = dimensions.x();
    out[2] = dimensions.y();
    out[3] = dimensions.z();
    out[4] = convex.getMargin();
    out[5] = scaling.x();
    out[6] = scaling.y();
    out[7] = scaling.z();
    out[8] = btScalar(axis);
    return true;
}

void ConvexCastMemory::PutPose(const btTransform& pose, btScalar* out) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) out[row * 3 + column] = pose.getBasis()[row][column];
        out[9 + row] = pose.getOrigin()[row];
    }
}

void ConvexCastMemory::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                             btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback) {
    const btCollisionShape& target = *object.getCollisionShape();
    decltype(sweeps_)::Key key;
    btScalar* at = key.data();
    if (!Describe(shape, at) || !Describe(target, at + kShapeNumbers)) {
        btCollisionWorld::objectQuerySingle(&shape, from, to, &object, &target, object.getWorldTransform(), callback, 0);
        return;
    }
    // The sweep key holds the shapes at 0 to 17, the start pose at 18, the end pose at 30, the
    // target's pose at 42 and the fraction at 54, which fills all 55 numbers.
    at += 2 * kShapeNumbers;
    PutPose(from, at);
    PutPose(to, at + kPoseNumbers);
    PutPose(object.getWorldTransform(), at + 2 * kPoseNumbers);
    // The limit belongs to the key because it changes the answer: a hit at 0.7 is told under a
    // limit of 1 but not under 0.5.
    key.back() = callback.m_closestHitFraction;

    auto& entry = sweeps_.Slot(key);
    // Compared bit for bit: a zero of the other sign, or any other difference, is a cast of its own.
    if (entry.used && std::memcmp(entry.key.data(), key.data(), sizeof key) == 0) {
        // A remembered miss leaves the callback uncalled, just as a cast that finds nothing does.
        if (!entry.told.hit) return;
        // The hit names the object passed in now, since the entry holds only numbers; another
        // object with equal shape and pose can therefore share it.
        btCollisionWorld::LocalConvexResult result(&object, nullptr, entry.told.normal, entry.told.point,
                                                   entry.told.fraction);
        callback.addSingleResult(result, true);
        return;
    }

    SweepListener listener(callback);
    btCollisionWorld::objectQuerySingle(&shape, from, to, &object, &target, object.getWorldTransform(), listener, 0);
    // A cast that told several hits, or one that is not plain, leaves the slot unused, so the same
    // cast goes to Bullet again next time.
    entry.used = listener.heard <= 1 && listener.plain;
    entry.key = key;
    entry.told = Told{listener.heard == 1, listener.normal, listener.point, listener.fraction};
}

void ConvexCastMemory::Ray(const btTransform& from, const btTransform& to, btCollisionObject& object,
                           btCollisionWorld::RayResultCallback& callback) {
    const btCollisionShape& target = *object.getCollisionShape();
    decltype(rays_)::Key key;
    btScalar* at = key.data();
    if (!Describe(target, at)) {
        btCollisionWorld::rayTestSingle(from, to, &object, &target, object.getWorldTransform(), callback);
        return;
    }
    PutPose(object.getWorldTransform(), at + kShapeNumbers);
    // After the target's shape and pose, the ray's ends go to 21 and 24, the fraction to 27 and
    // the flags to 28. Origins are enough for the ends because the poses are unturned.
    at += kShapeNumbers + kPoseNumbers;
    for (int axis = 0; axis < 3; ++axis) {
        at[axis] = from.getOrigin()[axis];
        at[3 + axis] = to.getOrigin()[axis];
    }
    at[6] = callback.m_closestHitFraction;
    at[7] = btScalar(callback.m_flags);

    auto& entry = rays_.Slot(key);
    if (entry.used && std::memcmp(entry.key.data(), key.data(), sizeof key) == 0) {
        if (!entry.told.hit) return;
        btCollisionWorld::LocalRayResult result(&object, nullptr, entry.told.normal, entry.told.fraction);
        callback.addSingleResult(result, true);
        return;
    }

    RayListener listener(callback);
    btCollisionWorld::rayTestSingle(from, to, &object, &target, object.getWorldTransform(), listener);
    entry.used = listener.heard <= 1 && listener.plain;
    entry.key = key;
    // A ray result carries no hit point, so the stored one stays zero and the replay above does
    // not read it.
    entry.told = Told{listener.heard == 1, listener.normal, btVector3(0, 0, 0), listener.fraction};
}

}  // namespace engine
