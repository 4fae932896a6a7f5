// Bringing Bullet's objects to the transforms they follow, and the simulation's results back.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* up = transform.parent(); up; up = up->parent()) ++depth;
    return depth;
}

}  // namespace

btTransform PoseInBody(const ColliderSlot& slot) {
    const Collider& collider = *slot.collider;
    const Transform& bodyTransform = slot.body->rigidbody->transform();
    if (&collider.transform() == &bodyTransform) {
        return btTransform(btQuaternion::getIdentity(), ToBullet(Vector3::Scale(collider.center(), slot.builtScale)));
    }
    return ObjectPose(bodyTransform).inverseTimes(ColliderWorldPose(collider));
}

namespace {

void PlaceBody(PhysicsState& state, BodySlot& body, bool forStep) {
    btRigidBody& rigid = *body.body;
    if (body.kinematic) {
        btTransform target = ObjectPose(*body.transform);
        // Bullet works out a kinematic body's velocity from its last pose to this one.
        if (forStep && body.hasMovePosition) target.setOrigin(ToBullet(body.movePosition));
        if (forStep && body.hasMoveRotation) target.setRotation(ToBullet(body.moveRotation));
        if (target == rigid.getWorldTransform()) return;
        rigid.setWorldTransform(target);
        state.world.updateSingleAabb(&rigid);
        return;
    }
    // A dynamic body follows its transform only when something other than the simulation moved it.
    const bool moveTarget = forStep && (body.hasMovePosition || body.hasMoveRotation);
    const uint64_t version = body.transform->worldVersion();
    if (!moveTarget && version == body.writtenVersion) return;
    btTransform target = ObjectPose(*body.transform);
    if (forStep && body.hasMovePosition) target.setOrigin(ToBullet(body.movePosition));
    if (forStep && body.hasMoveRotation) target.setRotation(ToBullet(body.moveRotation));
    if (forStep) body.hasMovePosition = body.hasMoveRotation = false;
    body.writtenVersion = moveTarget ? 0 : version;
    if (target == body.written) return;
    body.written = body.simulated = target;
    rigid.setWorldTransform(target);
    rigid.setInterpolationWorldTransform(target);
    rigid.activate(true);
    state.world.updateSingleAabb(&rigid);
}

// PhysX-style drag (velocity scaled by 1 - drag x step each step) in Bullet's per-second damping.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    const float kept = std::max(0.0f, 1.0f - drag * step);
    return std::clamp(1.0f - std::pow(kept, 1.0f / step), 0.0f, 1.0f);
}

void SortWriteOrder(PhysicsState& state) {
    const uint64_t sortedAt[2] = {HierarchyChanges::count(), state.bodySetChanges};
    if (std::equal(sortedAt, sortedAt + 2, state.writeOrderSortedAt)) return;
    std::copy(sortedAt, sortedAt + 2, state.writeOrderSortedAt);
    // Kept between sorts for its storage: bodies come and go every step in a fight.
    thread_local std::vector<std::pair<int, BodySlot*>> byDepth;
    byDepth.clear();
    for (auto& body : state.bodies) byDepth.emplace_back(Depth(body->rigidbody->transform()), body.get());
    const auto shallower = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Mostly every body is at the top of its hierarchy and the order is the bodies' own.
    if (!std::is_sorted(byDepth.begin(), byDepth.end(), shallower)) {
        std::stable_sort(byDepth.begin(), byDepth.end(), shallower);
    }
    state.writeOrder.clear();
    for (auto& [depth, body] : byDepth) state.writeOrder.push_back(body);
}

}  // namespace

btTransform ObjectPose(const Transform& transform) {
    return btTransform(ToBullet(transform.rotation()), ToBullet(transform.position()));
}

btTransform ColliderWorldPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return btTransform(ToBullet(transform.rotation()), ToBullet(transform.TransformPoint(collider.center())));
}

btTransform SlotWorldPose(const ColliderSlot& slot) {
    if (slot.child >= 0) return slot.body->body->getWorldTransform() * slot.pose;
    return slot.object->getWorldTransform();
}

namespace {

// The slot's pose was found from the placement its transforms and centre have now.
bool PlacedAsNow(const ColliderSlot& slot) {
    const uint64_t bodyVersion = slot.child >= 0 ? slot.body->transform->worldVersion() : 0;
    return slot.placedVersion == slot.transform->worldVersion() && slot.placedBodyVersion == bodyVersion &&
           slot.placedCenter == slot.collider->center();
}

void NotePlaced(ColliderSlot& slot) {
    slot.placedVersion = slot.transform->worldVersion();
    slot.placedBodyVersion = slot.child >= 0 ? slot.body->transform->worldVersion() : 0;
    slot.placedCenter = slot.collider->center();
}

}  // namespace

bool PlaceSlot(PhysicsState& state, ColliderSlot& slot) {
    if (PlacedAsNow(slot)) return true;
    if (!(slot.transform->lossyScale() == slot.builtScale)) return false;
    NotePlaced(slot);
    if (slot.child >= 0) {
        const btTransform local = PoseInBody(slot);
        if (local == slot.pose) return true;
        slot.pose = local;
        slot.body->compound->updateChildTransform(slot.child, local, true);
        state.world.updateSingleAabb(slot.body->body.get());
        return true;
    }
    const btTransform pose = ColliderWorldPose(*slot.collider);
    if (pose == slot.pose) return true;
    slot.pose = pose;
    slot.object->setWorldTransform(pose);
    state.world.updateSingleAabb(slot.object.get());
    return true;
}

void PlaceAll(PhysicsState& state, bool forStep, std::vector<Collider*>& rescaled) {
    // A pass leaves every body and collider as its transform has it now (composed, versions
    // noted), unless it took move targets. Until a followed transform's world placement changes,
    // a collider or body joins or leaves, a body is set up again or a move target is given for a
    // step, the next pass would find every one placed as now and change nothing: it is skipped.
    const bool takesMoves = forStep && state.movesMayBePending;
    const uint64_t now[4] = {FollowedPlacementChanges::count(), state.colliderSetChanges, state.bodySetChanges,
                             state.bodySettingChanges};
    if (!takesMoves && std::equal(now, now + 4, state.placedAt)) return;
    for (auto& body : state.bodies) PlaceBody(state, *body, forStep);
    for (auto& slot : state.colliders) {
        if (!PlaceSlot(state, *slot)) rescaled.push_back(slot->collider);
    }
    // Bodies sent to move targets go back to their transforms' poses at the next pass.
    if (takesMoves) {
        state.placedAt[0] = ~uint64_t(0);
    } else {
        std::copy(now, now + 4, state.placedAt);
    }
}

void FindChanges(PhysicsState& state, uint64_t hierarchyChanges, std::vector<Collider*>& relayered,
                 std::vector<BodySlot*>& bodies, std::vector<Collider*>& rehomed) {
    // A look is answered at once (layers copied again, homes rebuilt), and layers are copied when
    // things join: while no object changed layer or parent and nothing joined or left since the
    // last look, this one would find nothing.
    const uint64_t now[4] = {LayerChanges::count(), hierarchyChanges, state.colliderSetChanges, state.bodySetChanges};
    if (std::equal(now, now + 4, state.membershipCheckedAt)) return;
    std::copy(now, now + 4, state.membershipCheckedAt);
    for (auto& body : state.bodies) {
        if (body->rigidbody->gameObject().layer() != body->layer) bodies.push_back(body.get());
    }
    const bool homesMayDiffer =
        state.homesCheckedAt[0] != hierarchyChanges || state.homesCheckedAt[1] != state.bodySetChanges;
    state.homesCheckedAt[0] = hierarchyChanges;
    state.homesCheckedAt[1] = state.bodySetChanges;
    for (auto& slot : state.colliders) {
        if (homesMayDiffer && JoinsBodies(*slot) && NearestBody(*slot->collider) != slot->body) {
            rehomed.push_back(slot->collider);
        } else if (slot->child < 0 && slot->collider->gameObject().layer() != slot->layer) {
            relayered.push_back(slot->collider);
        }
    }
}

void PrepareStep(PhysicsState& state, float step) {
    for (auto& body : state.bodies) {
        if (body->kinematic) continue;
        btRigidBody& rigid = *body->body;
        body->velocityBeforeStep = rigid.getLinearVelocity();
        body->poseBeforeStep = rigid.getWorldTransform();
        if (body->dampingStep != step) {
            body->dampingStep = step;
            rigid.setDamping(DampingFor(body->rigidbody->drag(), step),
                             DampingFor(body->rigidbody->angularDrag(), step));
        }
    }
}

void WriteBack(PhysicsState& state) {
    SortWriteOrder(state);
    for (BodySlot* body : state.writeOrder) {
        Transform& transform = body->rigidbody->transform();
        if (body->kinematic) {
            if (body->hasMovePosition) transform.SetPosition(body->movePosition);
            if (body->hasMoveRotation) transform.SetRotation(body->moveRotation);
            body->hasMovePosition = body->hasMoveRotation = false;
            continue;
        }
        const btTransform& pose = body->body->getWorldTransform();
        if (pose == body->simulated) continue;
        transform.SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        body->simulated = pose;
        body->written = ObjectPose(transform);
        body->writtenVersion = transform.worldVersion();
        for (ColliderSlot* attached : body->attached) PlaceSlot(state, *attached);
    }
    // Dynamic bodies' move targets were taken as the step began, kinematic ones' just now.
    state.movesMayBePending = false;
}

}  // namespace engine
