/*
 * Keeps the contact flags of one character move with the state it was worked out from, to tell
 * later whether the same move would come out the same. Remember fixes a box around the capsule and
 * surveys the collision objects in it; Holds compares the inputs first, then surveys the same box
 * again and compares the two sorted lists. Both surveys share one proxy buffer, and Holds answers
 * only for the latest Remember.
 */
#include "platform/character/StillMove.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// Bits are compared, not values: 0.0 and -0.0 count as different, while a NaN matches an identical
// NaN, so an unchanged input is still recognised.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(Quaternion a, Quaternion b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w); }

bool Same(const StillMove::Inputs& a, const StillMove::Inputs& b) {
    return Same(a.position, b.position) && Same(a.rotation, b.rotation) && Same(a.scale, b.scale) &&
           Same(a.motion, b.motion) && Same(a.center, b.center) && Same(a.radius, b.radius) &&
           Same(a.height, b.height) && Same(a.skinWidth, b.skinWidth) && Same(a.slopeLimit, b.slopeLimit) &&
           Same(a.stepOffset, b.stepOffset) && a.grounded == b.grounded && a.layer == b.layer &&
           a.collidesWith == b.collidesWith;
}

bool Same(const StillMove::Seen& a, const StillMove::Seen& b) {
    return a.identity == b.identity && a.blocking == b.blocking && a.shape == b.shape &&
           a.shapeRevision == b.shapeRevision && a.group == b.group && a.mask == b.mask && a.flags == b.flags &&
           std::memcmp(a.pose, b.pose, sizeof a.pose) == 0 && std::memcmp(a.bounds, b.bounds, sizeof a.bounds) == 0;
}

// What decides whether a collider blocks the owner: its layer, whether it is a trigger, and
// whether it moves with the owner.
uint64_t BlockingOf(const Collider& collider, const Collider& owner) {
    // The mask keeps the layer in bits 0 to 4, clear of the two flags above it: a trigger on layer
    // 8 that is not kin gives 8 + 32 = 40.
    const uint64_t layer = uint64_t(unsigned(collider.gameObject().layer()) & 31u);
    const uint64_t trigger = collider.isTrigger() ? 1 : 0;
    const uint64_t kin = collider.transform().IsChildOf(owner.transform()) ? 1 : 0;
    return layer | trigger << 5 | kin << 6;
}

struct Gather : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>& proxies;
    explicit Gather(std::vector<const btBroadphaseProxy*>& list) : proxies(list) { proxies.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        proxies.push_back(proxy);
        return true;
    }
};

}  // namespace

void StillMove::Remember(const Inputs& inputs, CollisionFlags flags, btCollisionWorld& world, const Collider& owner,
                         Vector3 center, float radius, float halfSegment, float reach) {
    // The capsule is upright, so only the vertical extent includes the half segment: radius 0.5,
    // half segment 0.5 and reach 0.25 give 0.75, 1.25 and 0.75.
    const float extent[3] = {radius + reach, halfSegment + radius + reach, radius + reach};
    const float middle[3] = {center.x, center.y, center.z};
    for (int axis = 0; axis < 3; ++axis) {
        low_[axis] = middle[axis] - extent[axis];
        high_[axis] = middle[axis] + extent[axis];
    }
    inputs_ = inputs;
    flags_ = flags;
    // A survey that meets an unknown kind of object leaves the memory invalid, and Holds then
    // refuses until a later Remember succeeds.
    valid_ = Survey(world, owner, seen_);
}

bool StillMove::Holds(const Inputs& inputs, btCollisionWorld& world, const Collider& owner, CollisionFlags& flags) {
    if (!valid_ || !Same(inputs, inputs_)) return false;
    if (!Survey(world, owner, now_) || now_.size() != seen_.size()) return false;
    for (size_t i = 0; i < now_.size(); ++i) {
        if (!Same(now_[i], seen_[i])) return false;
    }
    flags = flags_;
    return true;
}

bool StillMove::Survey(btCollisionWorld& world, const Collider& owner, std::vector<Seen>& seen) {
    Gather gather(proxies_);
    world.getBroadphase()->aabbTest(btVector3(low_[0], low_[1], low_[2]), btVector3(high_[0], high_[1], high_[2]),
                                    gather);
    seen.clear();
    for (const btBroadphaseProxy* proxy : gather.proxies) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Seen entry;
        if (object->getUserIndex() == int(SlotKind::Collider)) {
            const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
            // The lowest bit tells the two kinds apart: collider serial 5 becomes 10, while a body
            // with index 0 and revision 5 becomes 11.
            entry.identity = slot->serial << 1;
            entry.blocking = BlockingOf(*slot->collider, owner);
        } else if (object->getUserIndex() == int(SlotKind::Body)) {
            const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
            entry.identity = (uint64_t(body->id.index) << 32 | body->id.revision) << 1 | 1;
            for (const ColliderSlot* child : body->children) {
                // Folds the children in order into one number; the + 1 makes even a child whose
                // value is 0 count, so one such child gives 1 and two give 132.
                entry.blocking = entry.blocking * 131 + BlockingOf(*child->collider, owner) + 1;
            }
        } else {
            return false;  // not one of ours: nothing known says when it changes
        }
        const btCollisionShape* shape = object->getCollisionShape();
        entry.shape = shape;
        // Adding or removing a child keeps the compound's address but raises its revision, a
        // change that comparing the pointer alone would miss.
        if (shape->isCompound()) entry.shapeRevision = static_cast<const btCompoundShape*>(shape)->getUpdateRevision();
        entry.group = proxy->m_collisionFilterGroup;
        entry.mask = proxy->m_collisionFilterMask;
        entry.flags = object->getCollisionFlags();
        const btTransform& pose = object->getWorldTransform();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) entry.pose[row * 3 + column] = float(pose.getBasis()[row][column]);
            entry.pose[9 + row] = float(pose.getOrigin()[row]);
            entry.bounds[row] = float(proxy->m_aabbMin[row]);
            entry.bounds[3 + row] = float(proxy->m_aabbMax[row]);
        }
        seen.push_back(entry);
    }
    // The broadphase may report the same objects in another order next time; sorting by identity
    // is what lets Holds pair the entries of two surveys by index.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.identity < b.identity; });
    return true;
}

}  // namespace engine
