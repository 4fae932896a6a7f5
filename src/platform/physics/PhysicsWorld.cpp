/*
 * Drives a Bullet world through fixed steps and decides which pairs of objects may collide. A step
 * runs in a set order: layer and parent changes, poses, the Bullet step, sweeps, write-back to the
 * transforms, then messages. The pair filter and the slot lookups go from a Bullet object to its
 * slot through the user pointer, after the user index has told which kind of slot it is. Changes
 * that need a refilter or rebuild are gathered in local lists first and applied afterwards.
 */
#include "platform/physics/PhysicsWorld.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Guards both the row index into layerCollisions and the shift 1u << layer, which is undefined
// from 32 up.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is not 0..31");
    }
}

// What the pair filter needs to know about one proxy. If known stays false, the object carries
// neither slot kind and the filter lets the pair through once the masks agree.
struct Side {
    const BodySlot* body = nullptr;
    bool known = false;
    bool trigger = false;
    bool moves = false;    // a body or a character mover
    bool dynamic = false;  // a non-kinematic body
};

Side SideOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Side side;
    if (object->getUserIndex() == int(SlotKind::Collider)) {
        const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
        // A collider with its own Bullet object never counts as dynamic, even when it belongs to a
        // body; the body or a character mover only makes it count as moving.
        side = {slot->body, true, slot->trigger, slot->body || slot->mover, false};
    } else if (object->getUserIndex() == int(SlotKind::Body)) {
        const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
        side = {body, true, false, true, !body->kinematic};
    }
    return side;
}

}  // namespace

PhysicsState::PhysicsState() {
    // Sets every bit in every row, so all layers collide with each other until told otherwise.
    layerCollisions.fill(~0u);
    // With this off, Bullet refreshes bounds during a step only for active objects, so an inactive
    // object that is moved needs its bounds updated explicitly.
    world.setForceUpdateAllAabbs(false);
    // A custom callback replaces Bullet's own group and mask test, which is why
    // needBroadphaseCollision has to start with that test.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsState::~PhysicsState() {
    // Bullet's world must not outlive what is in it, nor be left pointing at it.
    for (auto& slot : colliders) {
        if (slot->object) world.removeCollisionObject(slot->object.get());
    }
    for (auto& body : bodies) world.removeRigidBody(body->body.get());
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both directions must agree: if A's mask accepts B's group but B's mask lacks A's group,
    // there is no pair.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    const Side a = SideOf(proxy0), b = SideOf(proxy1);
    if (!a.known || !b.known) return true;
    // The null check matters: two colliders without a body would otherwise compare equal and be
    // refused, for example a static trigger and a character mover.
    if (a.body && a.body == b.body) return false;
    // Triggers report only to bodies and movers; solids touch only when one side is simulated.
    if (a.trigger || b.trigger) return a.moves || b.moves;
    // Kinematic against kinematic or static makes no pair; a dynamic body against either does.
    return a.dynamic || b.dynamic;
}

// Finds the collider behind a Bullet contact. For a body, the child index is used directly as an
// index into children, so that list must keep the order of the compound shape's children. With
// three children, an index of -1 or 3 falls back to the first.
ColliderSlot* ColliderSlotOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == int(SlotKind::Collider)) return static_cast<ColliderSlot*>(object->getUserPointer());
    if (object->getUserIndex() != int(SlotKind::Body)) return nullptr;
    const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
    if (body->children.empty()) return nullptr;
    // Points Bullet makes up itself (predictive contacts) name no child.
    if (childIndex < 0 || size_t(childIndex) >= body->children.size()) return body->children.front();
    return body->children[size_t(childIndex)];
}

BodySlot* BodySlotOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != int(SlotKind::Body)) return nullptr;
    return static_cast<BodySlot*>(object->getUserPointer());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), state_(std::make_unique<PhysicsState>()) {
    state_->world.setGravity(btVector3(0, btScalar(-9.81), 0));
}

// The slots are still valid here, because state_ is destroyed only after this body has run.
// Clearing the world pointer also makes a later Rigidbody::OnDisable do nothing.
PhysicsWorld::~PhysicsWorld() {
    // Components still pointing here (none, once the engine has torn its objects down) forget it.
    for (auto& slot : state_->colliders) {
        SlotAccess::Of(*slot->collider) = nullptr;
        SlotAccess::WorldOf(*slot->collider) = nullptr;
        slot->collider->transform().RemoveFollower();
    }
    for (auto& body : state_->bodies) {
        SlotAccess::Of(*body->rigidbody) = nullptr;
        SlotAccess::WorldOf(*body->rigidbody) = nullptr;
        body->rigidbody->transform().RemoveFollower();
    }
}

Vector3 PhysicsWorld::gravity() const { return ToEngine(state_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vector3 gravity) { state_->world.setGravity(ToBullet(gravity)); }

// Keeps the table symmetric: ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5, so a
// lookup needs just one row. Both layers are checked before anything is written, so a bad one
// leaves the table as it was.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto& rows = state_->layerCollisions;
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        rows[size_t(layerA)] &= ~bitB;
        rows[size_t(layerB)] &= ~bitA;
    } else {
        rows[size_t(layerA)] |= bitB;
        rows[size_t(layerB)] |= bitA;
    }
    // Pairs already made between those layers go or come back.
    std::vector<Collider*> colliders;
    for (auto& slot : state_->colliders) {
        // Colliders that are children of a body's shape are passed over; bodies are picked by
        // their own layer below.
        if (slot->child < 0 && (slot->layer == layerA || slot->layer == layerB)) colliders.push_back(slot->collider);
    }
    std::vector<Rigidbody*> bodies;
    for (auto& body : state_->bodies) {
        if (body->layer == layerA || body->layer == layerB) bodies.push_back(body->rigidbody);
    }
    for (Collider* collider : colliders) Refilter(*collider);
    for (Rigidbody* body : bodies) Rebuild(*body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (state_->layerCollisions[size_t(layerA)] & (1u << layerB)) == 0;
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
    CheckLayer(layer);
    return LayerMask(state_->layerCollisions[size_t(layer)]);
}

int PhysicsWorld::colliderCount() const { return int(state_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return int(state_->bodies.size()); }

void PhysicsWorld::SyncTransforms() { SyncPoses(false); }
void PhysicsWorld::BeginFrame() { SyncPoses(false); }
void PhysicsWorld::AfterUpdates() { SyncPoses(false); }
void PhysicsWorld::FixedStep(float stepSeconds) { Simulate(stepSeconds); }

void PhysicsWorld::SyncPoses(bool forStep) {
    std::vector<Collider*> rescaled;
    PlaceAll(*state_, forStep, rescaled);
    // Rebuilding waits until PlaceAll has returned, so it cannot disturb the slots while they are
    // being placed.
    for (Collider* collider : rescaled) Rebuild(*collider);
}

void PhysicsWorld::SyncMembership() {
    std::vector<Collider*> relayered, rehomed;
    // Holds slots rather than components, so each slot must still exist when its turn to be
    // rebuilt comes.
    std::vector<BodySlot*> bodies;
    FindChanges(*state_, HierarchyChanges::count(), relayered, bodies, rehomed);
    for (Collider* collider : relayered) Refilter(*collider);
    for (BodySlot* body : bodies) Rebuild(*body->rigidbody);
    for (Collider* collider : rehomed) Rebuild(*collider);
}

void PhysicsWorld::Simulate(float stepSeconds) {
    PhysicsState& state = *state_;
    // Goes before the poses, so that a collider with a new parent is placed with the body it now
    // belongs to.
    SyncMembership();
    SyncPoses(true);
    PrepareStep(state, stepSeconds);
    // Zero substeps makes Bullet take one step of exactly the given length, with no time carried
    // over or interpolated.
    state.world.stepSimulation(stepSeconds, 0);
    for (auto& body : state.bodies) {
        // Sweeping before WriteBack lets the swept result reach the transforms.
        if (!body->kinematic) SweepContinuous(state, *body);
    }
    WriteBack(state);
    // Comes last, so message handlers see the transforms of the finished step and run outside the
    // loop over bodies.
    SendContacts(state, engine_);
}

}  // namespace engine
