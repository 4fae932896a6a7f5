// Colliders and bodies joining and leaving the Bullet world.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// Decides which riders of a leaving body are added back: a disabled collider, or one on an
// inactive object, stays out.
bool StaysInWorld(const Collider& collider) { return collider.enabled() && collider.gameObject().activeInHierarchy(); }

// Radius of the largest sphere that fits at the shape's centre: half extents 2, 0.5 and 1 give
// 0.5. Meshes give 0, but JoinsBodies keeps them out of a body's children.
float InscribedRadius(const ShapeGeometry& geometry) {
    switch (geometry.kind) {
        case ColliderShape::Kind::Box:
            return std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule:
            return geometry.radius;
        case ColliderShape::Kind::Mesh:
            break;
    }
    return 0;
}

void UpdateMass(BodySlot& body) {
    btRigidBody& rigid = *body.body;
    if (body.kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));  // Bullet marks a massless body static
        // A mass of 0 has just set the static flag, so it is swapped for the kinematic one here.
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.updateInertiaTensor();
        return;
    }
    const btScalar mass = body.rigidbody->mass();
    btVector3 inertia(0, 0, 0);
    // Without solid colliders the body turns like a sphere of radius 0.5: mass 10 gives 0.4 * 10 *
    // 0.25 = 1 on each axis. Zero inertia would make Bullet treat it as unable to rotate.
    if (body.children.empty()) {
        btSphereShape(0.5f).calculateLocalInertia(mass, inertia);
    } else if (body.children.size() == 1) {
        // One shape: its own inertia, moved to the body's origin.
        const ColliderSlot& only = *body.children.front();
        only.shape->calculateLocalInertia(mass, inertia);
        const btVector3 d = only.pose.getOrigin();
        // Parallel axis rule: mass 2 with the shape 3 along x adds 2 * 9 = 18 about y and z, and
        // nothing about x.
        inertia += mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                    d.x() * d.x() + d.y() * d.y());
    } else {
        // Bullet estimates this from the compound's local bounds, so they must be up to date
        // before this call.
        body.compound->calculateLocalInertia(mass, inertia);
    }
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
}

// Continuous bodies sweep a sphere that fits inside their smallest shape through each step.
void UpdateContinuous(BodySlot& body) {
    btRigidBody& rigid = *body.body;
    float radius = 0;
    if (!body.kinematic && body.rigidbody->collisionDetectionMode() != CollisionDetectionMode::Discrete) {
        for (const ColliderSlot* child : body.children) {
            const float inscribed = InscribedRadius(child->geometry);
            // A radius of 0 means no child has been counted yet; children of 0.5 and then 0.2
            // leave 0.2.
            radius = radius == 0 ? inscribed : std::min(radius, inscribed);
        }
    }
    radius = std::max(radius, 0.0f);
    rigid.setCcdSweptSphereRadius(radius);
    // Bullet sweeps a body only when it moves farther than the threshold in one step: a radius of
    // 0.2 needs more than 0.1. Zero turns the sweep off.
    rigid.setCcdMotionThreshold(radius > 0 ? radius * 0.5f : 0);
}

// Copies the component's settings to Bullet, both for a new body and for one being rebuilt. The
// kinematic field is set first because UpdateMass and UpdateContinuous read it.
void ConfigureBody(PhysicsState& state, BodySlot& body) {
    btRigidBody& rigid = *body.body;
    const Rigidbody& settings = *body.rigidbody;
    body.kinematic = settings.isKinematic();
    UpdateMass(body);
    // Both motion flags are cleared because UpdateMass leaves the kinematic flag in place when a
    // body turns dynamic.
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    if (body.kinematic) {
        // The state is forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION,
        // which would keep a body that was once kinematic awake for good.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    // Adding a body to the world gives it the world's gravity unless this flag is set. The mass
    // must already be in place, since Bullet stores gravity as a force.
    rigid.setFlags(settings.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(settings.useGravity() ? state.world.getGravity() : btVector3(0, 0, 0));
    // No real step is negative, so the next PrepareStep works the damping out again from the
    // current drag.
    body.dampingStep = -1;
    UpdateContinuous(body);
}

// After the compound changed: mass, sweep radius, bounds, and pairs that may name old children.
void BodyShapeChanged(PhysicsState& state, BodySlot& body) {
    // Removing a child by index does not shrink the compound's bounds, and UpdateMass may read
    // them, so this comes first.
    body.compound->recalculateLocalAabb();
    UpdateMass(body);
    UpdateContinuous(body);
    btRigidBody& rigid = *body.body;
    // Outside the world the body has no proxy, hence no bounds or pairs to refresh.
    if (!rigid.getBroadphaseHandle()) return;
    state.world.updateSingleAabb(&rigid);
    state.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(), &state.dispatcher);
}

// Makes a solid collider part of its body. PoseInBody reads the slot's body and built scale, so
// both must be set before this call.
void AttachChild(PhysicsState& state, BodySlot& body, ColliderSlot& slot) {
    slot.pose = PoseInBody(slot);
    // The count before adding is the index the new child gets, which keeps `children` in step with
    // the compound.
    slot.child = body.compound->getNumChildShapes();
    body.compound->addChildShape(slot.pose, slot.shape.get());
    body.children.push_back(&slot);
    BodyShapeChanged(state, body);
}

void DetachChild(PhysicsState& state, ColliderSlot& slot) {
    BodySlot& body = *slot.body;
    const int index = slot.child;
    const int last = int(body.children.size()) - 1;
    // Bullet moves the last child into the freed place; so do we.
    body.compound->removeChildShapeByIndex(index);
    // With children A, B, C, removing A puts C at index 0 and sets its child index to 0.
    body.children[size_t(index)] = body.children[size_t(last)];
    body.children[size_t(index)]->child = index;
    body.children.pop_back();
    // This must follow the renumbering: when the slot was itself the last child, that step wrote
    // an index back into it.
    slot.child = -1;
    BodyShapeChanged(state, body);
}

// Gives a collider its own Bullet object, for everything that is not a solid child of a body.
// Shape, flags and pose are set before it joins the world, which takes its bounds from them.
void MakeObject(PhysicsState& state, ColliderSlot& slot) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    object->setUserIndex(int(SlotKind::Collider));
    // Movers and colliders riding on bodies move every step; the rest stay put until moved.
    const bool moving = slot.mover || slot.body;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for a trigger but does not push anything apart.
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    slot.pose = ColliderWorldPose(*slot.collider);
    object->setWorldTransform(slot.pose);
    object->setInterpolationWorldTransform(slot.pose);
    state.world.addCollisionObject(object.get(), GroupOf(slot.layer), state.MaskOf(slot.layer));
    slot.object = std::move(object);
    // WriteBack goes through this list to move the riders after their body has moved.
    if (slot.body) slot.body->attached.push_back(&slot);
}

// Removes a slot in constant time by moving the last one into its place: erasing index 1 of 4 puts
// slot 3 there with index 1. The order is not kept, and `slot` is destroyed.
template <class Slot>
void EraseSlot(std::vector<std::unique_ptr<Slot>>& slots, Slot& slot) {
    const size_t index = slot.index;
    if (index + 1 != slots.size()) {
        slots[index] = std::move(slots.back());
        slots[index]->index = index;
    }
    slots.pop_back();
}

}  // namespace

// Starts at the collider's own object and climbs. A Rigidbody that is not in the world has no slot
// and is passed over, so an outer body may be found instead.
BodySlot* NearestBody(const Collider& collider) {
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        if (const Rigidbody* body = at->gameObject().GetComponent<Rigidbody>()) {
            if (BodySlot* slot = SlotAccess::Of(*body)) return slot;
        }
    }
    return nullptr;
}

bool JoinsBodies(const ColliderSlot& slot) { return !slot.mover && slot.geometry.kind != ColliderShape::Kind::Mesh; }

// Puts a collider in the world, or does nothing if it is there already. The shape is built before
// the body is looked up because JoinsBodies reads the geometry's kind.
void PhysicsWorld::Add(Collider& collider) {
    if (SlotAccess::Of(collider)) return;
    PhysicsState& state = *state_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->transform = &collider.transform();
    slot->id = collider.id();
    slot->serial = SlotAccess::SerialOf(collider);
    slot->trigger = collider.isTrigger();
    slot->mover = SlotAccess::IsMover(collider);
    slot->layer = collider.gameObject().layer();
    BuildShape(*slot, collider.transform().lossyScale());
    slot->body = JoinsBodies(*slot) ? NearestBody(collider) : nullptr;
    // A trigger on a body keeps its own object, since contact response is switched off per object
    // and not per child.
    if (slot->body && !slot->trigger) {
        AttachChild(state, *slot->body, *slot);
    } else {
        MakeObject(state, *slot);
    }
    SlotAccess::Of(collider) = slot.get();
    SlotAccess::WorldOf(collider) = this;
    collider.transform().AddFollower();
    slot->index = state.colliders.size();
    state.colliders.push_back(std::move(slot));
    // PlaceAll and FindChanges skip their work while this count stands still, so each join and
    // leave must raise it.
    ++state.colliderSetChanges;
    ColliderSetChanges::Note();
}

void PhysicsWorld::Remove(Collider& collider) { Take(collider, false); }

// Takes a collider out and destroys its slot. `keepContacts` is for colliders that come straight
// back: contact pairs compare by serial, which the component holds, so a rebuilt collider still
// matches its old pairs.
void PhysicsWorld::Take(Collider& collider, bool keepContacts) {
    ColliderSlot* slot = SlotAccess::Of(collider);
    if (!slot) return;
    PhysicsState& state = *state_;
    if (slot->child >= 0) {
        DetachChild(state, *slot);
    } else {
        // The world and the body's list hold plain pointers, so both must let go before the slot
        // is destroyed.
        state.world.removeCollisionObject(slot->object.get());
        if (slot->body) std::erase(slot->body->attached, slot);
    }
    if (!keepContacts) ForgetContacts(state, slot->serial);
    SlotAccess::Of(collider) = nullptr;
    SlotAccess::WorldOf(collider) = nullptr;
    collider.transform().RemoveFollower();
    EraseSlot(state.colliders, *slot);
    ++state.colliderSetChanges;
    ColliderSetChanges::Note();
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (!SlotAccess::Of(collider)) return;
    Take(collider, true);
    Add(collider);
}

// Adds the body with an empty compound, then rebuilds the colliders it takes over, which fills the
// compound.
void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (SlotAccess::Of(rigidbody)) return;
    PhysicsState& state = *state_;
    auto owned = std::make_unique<BodySlot>();
    BodySlot& body = *owned;
    body.rigidbody = &rigidbody;
    body.transform = &rigidbody.transform();
    body.id = rigidbody.id();
    body.layer = rigidbody.gameObject().layer();
    body.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, body.compound.get());
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(int(SlotKind::Body));
    // Flags, mass and gravity must be settled before the body joins, because Bullet reads them on
    // joining.
    ConfigureBody(state, body);
    body.written = body.simulated = ObjectPose(rigidbody.transform());
    body.body->setWorldTransform(body.written);
    body.body->setInterpolationWorldTransform(body.written);
    state.world.addRigidBody(body.body.get(), GroupOf(body.layer), state.MaskOf(body.layer));
    // NearestBody finds bodies through this pointer, so it must be set before the colliders below
    // are checked.
    SlotAccess::Of(rigidbody) = &body;
    SlotAccess::WorldOf(rigidbody) = this;
    rigidbody.transform().AddFollower();
    body.index = state.bodies.size();
    state.bodies.push_back(std::move(owned));
    ++state.bodySetChanges;

    // Colliders already in the world below it now move with it.
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        ColliderSlot* slot = SlotAccess::Of(*collider);
        // Colliders under an inner body that is already in the world still find that body first
        // and are left alone.
        if (slot && JoinsBodies(*slot) && NearestBody(*collider) != slot->body) Rebuild(*collider);
    }
    if (!body.kinematic) {
        body.body->setLinearVelocity(ToBullet(SlotAccess::StoredVelocity(rigidbody)));
        body.body->setAngularVelocity(ToBullet(SlotAccess::StoredAngularVelocity(rigidbody)));
    }
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    BodySlot* slot = SlotAccess::Of(rigidbody);
    if (!slot) return;
    PhysicsState& state = *state_;
    // Its colliders leave with it; those that stay in the world come back static (or on an outer body).
    std::vector<Collider*> staying;
    // A copy, because Take edits both of the body's lists while this loop runs.
    std::vector<ColliderSlot*> riders = slot->children;
    riders.insert(riders.end(), slot->attached.begin(), slot->attached.end());
    for (ColliderSlot* rider : riders) {
        Collider& collider = *rider->collider;
        const bool stays = StaysInWorld(collider);
        if (stays) staying.push_back(&collider);
        // Riders leave before the body's slot is erased, as they point to it. Those coming back
        // keep their contacts.
        Take(collider, stays);
    }
    state.world.removeRigidBody(slot->body.get());
    SlotAccess::Of(rigidbody) = nullptr;
    SlotAccess::WorldOf(rigidbody) = nullptr;
    rigidbody.transform().RemoveFollower();
    SlotAccess::StoredVelocity(rigidbody) = Vector3::zero();
    SlotAccess::StoredAngularVelocity(rigidbody) = Vector3::zero();
    std::erase(state.writeOrder, slot);
    EraseSlot(state.bodies, *slot);
    ++state.bodySetChanges;
    // Runs after the body's slot pointer was cleared, so NearestBody can no longer choose it.
    for (Collider* collider : staying) Add(*collider);
}

// Applies changed settings or a new layer by leaving and rejoining, since Bullet fixes group and
// mask on joining. The slot, compound and colliders stay as they are.
void PhysicsWorld::Rebuild(Rigidbody& rigidbody) {
    BodySlot* body = SlotAccess::Of(rigidbody);
    if (!body) return;
    PhysicsState& state = *state_;
    state.world.removeRigidBody(body->body.get());
    ConfigureBody(state, *body);
    // Makes the next PlaceAll run even though no transform changed.
    ++state.bodySettingChanges;
    body->layer = rigidbody.gameObject().layer();
    state.world.addRigidBody(body->body.get(), GroupOf(body->layer), state.MaskOf(body->layer));
}

void PhysicsWorld::Refilter(Collider& collider) {
    ColliderSlot* slot = SlotAccess::Of(collider);
    // A compound child has no filter of its own; it collides under its body's layer.
    if (!slot || slot->child >= 0) return;
    PhysicsState& state = *state_;
    slot->layer = collider.gameObject().layer();
    state.world.removeCollisionObject(slot->object.get());
    state.world.addCollisionObject(slot->object.get(), GroupOf(slot->layer), state.MaskOf(slot->layer));
}

}  // namespace engine
