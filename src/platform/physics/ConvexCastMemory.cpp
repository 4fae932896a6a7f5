#include "platform/physics/ConvexCastMemory.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Enough for every cast a few levels' characters repeat; a new cast takes the place of the one
// it shares a slot with.
constexpr size_t kEntries = 2048;
static_assert((kEntries & (kEntries - 1)) == 0);

// Passes the cast's hit on to the callback and notes it.
struct Listener : btCollisionWorld::ConvexResultCallback {
    btCollisionWorld::ConvexResultCallback& callback;
    int heard = 0;
    bool plain = true;  // every hit came without shape details
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    btScalar fraction = 0;

    explicit Listener(btCollisionWorld::ConvexResultCallback& c) : callback(c) {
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
        m_closestHitFraction = callback.m_closestHitFraction;
        return answer;
    }
};

}  // namespace

ConvexCastMemory::ConvexCastMemory() : entries_(kEntries) {}

ConvexCastMemory& ConvexCastMemory::Here() {
    thread_local ConvexCastMemory memory;
    return memory;
}

bool ConvexCastMemory::Describe(const btCollisionShape& shape, btScalar* out) {
    int axis = 0;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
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

size_t ConvexCastMemory::Slot(const Key& key) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const btScalar number : key) {
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof number);
        hash = (hash ^ bits) * 0x100000001b3ull;
    }
    return size_t(hash ^ hash >> 29) & (kEntries - 1);
}

void ConvexCastMemory::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                             btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback) {
    const btCollisionShape& target = *object.getCollisionShape();
    Key key;
    if (!Describe(shape, key.data()) || !Describe(target, key.data() + kShapeNumbers)) {
        btCollisionWorld::objectQuerySingle(&shape, from, to, &object, &target, object.getWorldTransform(), callback, 0);
        return;
    }
    PutPose(from, key.data() + 2 * kShapeNumbers);
    PutPose(to, key.data() + 2 * kShapeNumbers + kPoseNumbers);
    PutPose(object.getWorldTransform(), key.data() + 2 * kShapeNumbers + 2 * kPoseNumbers);
    key.back() = callback.m_closestHitFraction;

    Entry& entry = entries_[Slot(key)];
    // Compared bit for bit: a zero of the other sign, or any other difference, is a cast of its own.
    if (entry.used && std::memcmp(entry.key.data(), key.data(), sizeof key) == 0) {
        if (!entry.told.hit) return;
        btCollisionWorld::LocalConvexResult result(&object, nullptr, entry.told.normal, entry.told.point,
                                                   entry.told.fraction);
        callback.addSingleResult(result, true);
        return;
    }

    Listener listener(callback);
    btCollisionWorld::objectQuerySingle(&shape, from, to, &object, &target, object.getWorldTransform(), listener, 0);
    if (listener.heard > 1 || !listener.plain) {
        entry.used = false;
        return;
    }
    entry.used = true;
    entry.key = key;
    entry.told = Told{listener.heard == 1, listener.normal, listener.point, listener.fraction};
}

}  // namespace engine
