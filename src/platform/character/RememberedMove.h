#pragma once
// Platform-internal: the character mover's memory of a move it made, to make it again for free.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"

class btBroadphaseInterface;
class btCollisionWorld;
struct btBroadphaseProxy;

namespace engine {

class WatchedBroadphase;

// A character standing still, or put back at the same place every frame by what steers it, asks
// the world the same questions step after step and gets the same answers. A move is worked out
// from the character's own state (these inputs) and from the collision objects near it; when
// neither its inputs nor anything near it has changed in any way its questions could see since a
// move was worked out, the move ends where it ended then, with the same contacts, so it need not
// be worked out again.
class RememberedMove {
public:
    struct Inputs {
        Vector3 position;
        Vector3 offset;  // of the capsule's centre from the position, turned and scaled as the object is
        Vector3 scale;
        Vector3 motion;
        Vector3 center;
        float radius = 0, height = 0, skinWidth = 0, slopeLimit = 0, stepOffset = 0;
        bool grounded = false;
        int layer = 0;
        LayerMask collidesWith;
    };

    // Remembers a move that ended at `end` (the object's position), with what it touched. `reach`
    // is how far from the capsule (radius and half segment of its sweep, at `center`, where the
    // move started) any of its questions looked.
    void Remember(const Inputs& inputs, Vector3 end, CollisionFlags flags, btCollisionWorld& world,
                  const Collider& owner, Vector3 center, float radius, float halfSegment, float reach);
    // Where the remembered move ends and what it touched, when it would come out the same now.
    bool Holds(const Inputs& inputs, btCollisionWorld& world, const Collider& owner, Vector3& end,
               CollisionFlags& flags);
    bool SameInputs(const Inputs& inputs) const;

    // What the move's questions could see of one collision object: of one its questions never
    // test (the mover's own capsule, what moves with it, triggers and layers it passes through),
    // only that it is there and does not block.
    struct Seen {
        uint64_t identity = 0;
        uint64_t blocking = 0;  // its colliders' layers, trigger flags and kinship to the owner
        const void* shape = nullptr;
        int shapeRevision = 0, group = 0, mask = 0, flags = 0;
        float pose[12] = {};
        float bounds[6] = {};
        const btBroadphaseProxy* proxy = nullptr;  // where it was seen; not part of what was seen
    };

private:
    bool Survey(btCollisionWorld& world, const Collider& owner, std::vector<Seen>& seen);
    // Whether a survey now would find what was seen, told from what changed in the broadphase
    // since the last survey that did: false when that is not known.
    bool Unchanged(const btCollisionWorld& world, const Collider& owner);
    void NoteSurveyed(const btCollisionWorld& world);
    // The world's broadphase, when it is a watched one (looked up once per broadphase).
    const WatchedBroadphase* Watched(const btCollisionWorld& world);
    bool Look(const btBroadphaseProxy* proxy, const Collider& owner, Seen& entry) const;
    // Whether Look would see `proxy` now just as `was` (what Look saw of it).
    bool LooksAsSeen(const btBroadphaseProxy* proxy, const Collider& owner, const Seen& was) const;

    bool valid_ = false;
    Inputs inputs_;
    Vector3 end_;
    CollisionFlags flags_ = CollisionFlags::None;
    float low_[3] = {}, high_[3] = {};
    const btBroadphaseInterface* broadphase_ = nullptr;
    const WatchedBroadphase* watched_ = nullptr;
    uint64_t seenAt_ = 0;  // the broadphase's log position when a survey last found seen_
    std::vector<Seen> seen_;
    std::vector<Seen> now_;  // kept to reuse their storage
    std::vector<const btBroadphaseProxy*> proxies_;
};

}  // namespace engine
