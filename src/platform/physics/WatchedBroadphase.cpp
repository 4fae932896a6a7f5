#include "platform/physics/WatchedBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {
namespace {

// Past this many changes the log starts again: a reader that far behind asks the tree.
constexpr size_t kKeptChanges = 4096;

}  // namespace

const WatchedBroadphase::Change* WatchedBroadphase::ChangesSince(uint64_t since, size_t& count) const {
    if (since < first_ || since > position()) return nullptr;
    count = size_t(position() - since);
    return changes_.data() + (since - first_);
}

void WatchedBroadphase::Note(const btBroadphaseProxy* proxy, const btDbvtVolume& volume, bool gone) {
    if (changes_.size() >= kKeptChanges) {
        first_ += changes_.size();
        changes_.clear();
    }
    changes_.push_back(Change{proxy, volume, gone});
}

btBroadphaseProxy* WatchedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    Note(proxy, static_cast<btDbvtProxy*>(proxy)->leaf->volume, false);
    return proxy;
}

void WatchedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Note(proxy, static_cast<btDbvtProxy*>(proxy)->leaf->volume, true);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void WatchedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    auto* leafy = static_cast<btDbvtProxy*>(proxy);
    const btDbvtVolume before = leafy->leaf->volume;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    // A leaf box only ever shrinks elsewhere (to its proxy's own box, when the tree moves it to its
    // set of resting leaves), so a box that holds the new one says where the proxy can be found.
    if (!before.Contain(leafy->leaf->volume)) Note(proxy, leafy->leaf->volume, false);
}

const WatchedBroadphase* WatchedBroadphaseOf(const btCollisionWorld& world) {
    return dynamic_cast<const WatchedBroadphase*>(world.getBroadphase());
}

}  // namespace engine
