#pragma once
// Platform-internal: Bullet's tree broadphase, keeping a log of where its leaves' boxes grew and
// which proxies left, so that a question asked again can tell that nothing new came near it
// without walking the tree again.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

class btCollisionWorld;

namespace engine {

class WatchedBroadphase : public btDbvtBroadphase {
public:
    // A proxy's leaf box grew to `volume` (or the proxy came with it), or the proxy left.
    struct Change {
        const btBroadphaseProxy* proxy = nullptr;
        btDbvtVolume volume;
        bool gone = false;
    };

    // Where the log stands now; a position noted now reads the changes made after it.
    uint64_t position() const { return first_ + changes_.size(); }
    // The changes made since `since`, or null when some of them are no longer kept.
    const Change* ChangesSince(uint64_t since, size_t& count) const;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    void Note(const btBroadphaseProxy* proxy, const btDbvtVolume& volume, bool gone);

    std::vector<Change> changes_;
    uint64_t first_ = 0;  // the position of changes_[0]
};

// The watched broadphase of a world, or null when it has another kind.
const WatchedBroadphase* WatchedBroadphaseOf(const btCollisionWorld& world);

}  // namespace engine
