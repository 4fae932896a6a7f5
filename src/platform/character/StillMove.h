#pragma once
// Platform-internal: the character mover's memory of a move that left it where it was.
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"

class btCollisionWorld;
struct btBroadphaseProxy;

namespace engine {

// A character standing still asks the world the same questions every step and gets the same
// answers. A move is worked out from the character's own state (these inputs) and from the
// collision objects near it; when a move left the character exactly where it was, and neither
// its inputs nor anything near it has changed since in any way its questions could see, the
// same move leaves it there again with the same contacts, so it need not be worked out again.
class StillMove {
public:
    struct Inputs {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 motion;
        Vector3 center;
        float radius = 0, height = 0, skinWidth = 0, slopeLimit = 0, stepOffset = 0;
        bool grounded = false;
        int layer = 0;
        LayerMask collidesWith;
    };

    // Remembers a move that ended where it began, with what it touched. `reach` is how far from
    // the capsule (radius and half segment of its sweep, at `center`) any of its questions looked.
    void Remember(const Inputs& inputs, CollisionFlags flags, btCollisionWorld& world, const Collider& owner,
                  Vector3 center, float radius, float halfSegment, float reach);
    // The flags of the remembered move, when it would come out the same now.
    bool Holds(const Inputs& inputs, btCollisionWorld& world, const Collider& owner, CollisionFlags& flags);
    void Forget() { valid_ = false; }

    // What the move's questions could see of one collision object.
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

    bool valid_ = false;
    Inputs inputs_;
    CollisionFlags flags_ = CollisionFlags::None;
    float low_[3] = {}, high_[3] = {};
    uint64_t seenAt_ = 0;  // the broadphase's log position when a survey last found seen_
    std::vector<Seen> seen_;
    std::vector<Seen> now_;  // kept to reuse their storage
    std::vector<const btBroadphaseProxy*> proxies_;
};

}  // namespace engine
