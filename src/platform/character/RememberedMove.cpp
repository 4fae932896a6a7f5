#include "platform/character/RememberedMove.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/WatchedBroadphase.h"

namespace engine {
namespace {

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The inputs' numbers, position to stepOffset, lie side by side with nothing between them: compared
// as one run of bits.
constexpr size_t kInputNumbers = offsetof(RememberedMove::Inputs, stepOffset) + sizeof(float);
static_assert(offsetof(RememberedMove::Inputs, position) == 0 &&
              kInputNumbers == 5 * sizeof(Vector3) + 5 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float));

bool Same(const RememberedMove::Inputs& a, const RememberedMove::Inputs& b) {
    return std::memcmp(&a, &b, kInputNumbers) == 0 && a.grounded == b.grounded && a.layer == b.layer &&
           a.collidesWith == b.collidesWith;
}

bool Same(const RememberedMove::Seen& a, const RememberedMove::Seen& b) {
    return a.identity == b.identity && a.blocking == b.blocking && a.shape == b.shape &&
           a.shapeRevision == b.shapeRevision && a.group == b.group && a.mask == b.mask && a.flags == b.flags &&
           std::memcmp(a.pose, b.pose, sizeof a.pose) == 0 && std::memcmp(a.bounds, b.bounds, sizeof a.bounds) == 0;
}

// What decides whether a collider blocks the owner: its layer, whether it is a trigger, and
// whether it moves with the owner.
uint64_t BlockingOf(const Collider& collider, const Collider& owner) {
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

void RememberedMove::Remember(const Inputs& inputs, Vector3 end, CollisionFlags flags, btCollisionWorld& world,
                              const Collider& owner, Vector3 center, float radius, float halfSegment, float reach) {
    const float extent[3] = {radius + reach, halfSegment + radius + reach, radius + reach};
    const float middle[3] = {center.x, center.y, center.z};
    for (int axis = 0; axis < 3; ++axis) {
        low_[axis] = middle[axis] - extent[axis];
        high_[axis] = middle[axis] + extent[axis];
    }
    inputs_ = inputs;
    end_ = end;
    flags_ = flags;
    valid_ = Survey(world, owner, seen_);
    NoteSurveyed(world);
}

void RememberedMove::NoteSurveyed(const btCollisionWorld& world) {
    if (const WatchedBroadphase* broadphase = Watched(world)) seenAt_ = broadphase->position();
}

const WatchedBroadphase* RememberedMove::Watched(const btCollisionWorld& world) {
    if (world.getBroadphase() != broadphase_) {
        broadphase_ = world.getBroadphase();
        watched_ = WatchedBroadphaseOf(world);
    }
    return watched_;
}

bool RememberedMove::SameInputs(const Inputs& inputs) const { return valid_ && Same(inputs, inputs_); }

bool RememberedMove::Holds(const Inputs& inputs, btCollisionWorld& world, const Collider& owner, Vector3& end,
                           CollisionFlags& flags) {
    if (!SameInputs(inputs)) return false;
    if (!Unchanged(world, owner)) {
        if (!Survey(world, owner, now_) || now_.size() != seen_.size()) return false;
        for (size_t i = 0; i < now_.size(); ++i) {
            if (!Same(now_[i], seen_[i])) return false;
        }
        seen_.swap(now_);  // the same, with the proxies they are seen through now
        NoteSurveyed(world);
    }
    end = end_;
    flags = flags_;
    return true;
}

bool RememberedMove::Look(const btBroadphaseProxy* proxy, const Collider& owner, Seen& entry) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    entry = Seen{};
    entry.proxy = proxy;
    if (object->getUserIndex() == int(SlotKind::Collider)) {
        const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
        entry.identity = slot->serial << 1;
        // The mover's own capsule, and a collider of its own that does not block it, are passed
        // over by every question of the move (CharacterSweep::MayBlock): where they are does not count.
        if (slot->collider == &owner) {
            entry.blocking = 1u << 7;
            return true;
        }
        entry.blocking = BlockingOf(*slot->collider, owner);
        const bool blocks =
            (entry.blocking & (3u << 5)) == 0 && inputs_.collidesWith.Contains(int(entry.blocking & 31u));
        if (!blocks) return true;
    } else {
        // Not one of ours, nothing known says when it changes. Nor for a body: its colliders can
        // move inside it (Bullet counts that as no change of its compound) while its own pose and
        // box stay as they were.
        return false;
    }
    const btCollisionShape* shape = object->getCollisionShape();
    entry.shape = shape;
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
    return true;
}

bool RememberedMove::LooksAsSeen(const btBroadphaseProxy* proxy, const Collider& owner, const Seen& was) const {
    // Look and Same at once, read in place and given up at the first difference.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != int(SlotKind::Collider)) return false;
    const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
    if (was.identity != slot->serial << 1) return false;
    // Look leaves everything past `blocking` as it was made (nothing) for the owner's own capsule
    // and for a collider that does not block, both told by `blocking` alone: with the same
    // `blocking`, what was seen was made the same way (its inputs, and so what the mover collides
    // with, are the memory's own).
    if (slot->collider == &owner) return was.blocking == 1u << 7;
    const uint64_t blocking = BlockingOf(*slot->collider, owner);
    if (was.blocking != blocking) return false;
    if (!((blocking & (3u << 5)) == 0 && inputs_.collidesWith.Contains(int(blocking & 31u)))) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const int revision = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
    if (was.shape != shape || was.shapeRevision != revision || was.group != proxy->m_collisionFilterGroup ||
        was.mask != proxy->m_collisionFilterMask || was.flags != object->getCollisionFlags()) {
        return false;
    }
    const btTransform& pose = object->getWorldTransform();
    for (int row = 0; row < 3; ++row) {
        if (!Same(was.pose[9 + row], float(pose.getOrigin()[row])) ||
            !Same(was.bounds[row], float(proxy->m_aabbMin[row])) ||
            !Same(was.bounds[3 + row], float(proxy->m_aabbMax[row]))) {
            return false;
        }
        for (int column = 0; column < 3; ++column) {
            if (!Same(was.pose[row * 3 + column], float(pose.getBasis()[row][column]))) return false;
        }
    }
    return true;
}

bool RememberedMove::Survey(btCollisionWorld& world, const Collider& owner, std::vector<Seen>& seen) {
    Gather gather(proxies_);
    world.getBroadphase()->aabbTest(btVector3(low_[0], low_[1], low_[2]), btVector3(high_[0], high_[1], high_[2]),
                                    gather);
    seen.clear();
    for (const btBroadphaseProxy* proxy : gather.proxies) {
        Seen entry;
        if (!Look(proxy, owner, entry)) return false;
        seen.push_back(entry);
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.identity < b.identity; });
    return true;
}

bool RememberedMove::Unchanged(const btCollisionWorld& world, const Collider& owner) {
    const WatchedBroadphase* broadphase = Watched(world);
    if (!broadphase) return false;
    size_t count = 0;
    const WatchedBroadphase::Change* changes = broadphase->ChangesSince(seenAt_, count);
    if (!changes) return false;
    // The tree reports a proxy exactly when its leaf box meets the surveyed box. A proxy not seen
    // then can be reported now only once its leaf box grew into it, and a proxy seen then is still
    // reported while its leaf box meets it.
    const btDbvtVolume box =
        btDbvtVolume::FromMM(btVector3(low_[0], low_[1], low_[2]), btVector3(high_[0], high_[1], high_[2]));
    for (size_t i = 0; i < count; ++i) {
        const WatchedBroadphase::Change& change = changes[i];
        const bool wasSeen =
            std::any_of(seen_.begin(), seen_.end(), [&](const Seen& was) { return was.proxy == change.proxy; });
        // What was seen and grew is looked at again below.
        if (change.gone ? wasSeen : !wasSeen && Intersect(change.volume, box)) return false;
    }
    for (const Seen& was : seen_) {
        const auto* proxy = static_cast<const btDbvtProxy*>(was.proxy);
        if (!Intersect(proxy->leaf->volume, box) || !LooksAsSeen(proxy, owner, was)) return false;
    }
    seenAt_ = broadphase->position();
    return true;
}

}  // namespace engine
