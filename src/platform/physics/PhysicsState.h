#pragma once
// Platform-internal: the records behind PhysicsWorld. Included by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/BulletAccess.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

class Rigidbody;
struct BodySlot;

// What a Bullet object's user index says it is.
enum class SlotKind : int { Collider = 0x5c01, Body = 0x5b0d };

// A collider in the world. Solid colliders of a body are children of the body's compound
// shape; every other collider (static, trigger, mesh, character mover) has an object of its own.
struct ColliderSlot {
    Collider* collider = nullptr;
    Handle id;
    uint64_t serial = 0;
    BodySlot* body = nullptr;  // the body it moves with, if any
    int child = -1;            // index in the body's compound; -1 with an object of its own
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btScalar> meshVertices;  // scaled, in the collider's frame
    std::vector<int> meshIndices;
    ShapeGeometry geometry;  // the built shape, scaled, in the collider's frame
    Vector3 builtScale;
    btTransform pose = btTransform::getIdentity();  // own object: world pose; child: pose in the body
    int layer = 0;
    bool trigger = false;
    bool mover = false;
    size_t index = 0;  // in PhysicsState::colliders
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    Handle id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;               // compound children, in child order
    std::vector<ColliderSlot*> attached;               // colliders with objects of their own that move with it
    btTransform written = btTransform::getIdentity();  // the pose last taken from or given to the transform
    btVector3 velocityBeforeStep{0, 0, 0};
    btTransform poseBeforeStep = btTransform::getIdentity();
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    float dampingStep = -1;  // the step the damping factors were worked out for
    int layer = 0;
    bool kinematic = false;
    size_t index = 0;  // in PhysicsState::bodies
};

// Two colliders in touch, lower serial first.
struct ContactPair {
    uint64_t serialA = 0, serialB = 0;
    friend bool operator==(const ContactPair&, const ContactPair&) = default;
    friend auto operator<=>(const ContactPair&, const ContactPair&) = default;
};

// Admits broadphase pairs that can produce a contact message or a collision response.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsState {
    PhysicsState();
    ~PhysicsState();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::array<uint32_t, LayerMask::kLayerCount> layerCollisions;  // row per layer

    // Contact state after the last step, sorted.
    std::vector<ContactPair> triggerPairs;
    std::vector<ContactPair> collisionPairs;
};

ColliderSlot* ColliderSlotOf(const btCollisionObject* object, int childIndex);
BodySlot* BodySlotOf(const btCollisionObject* object);
// The world's records on the components.
struct SlotAccess {
    static ColliderSlot*& Of(Collider& collider) { return collider.slot_; }
    static ColliderSlot* Of(const Collider& collider) { return collider.slot_; }
    static BodySlot*& Of(Rigidbody& body) { return body.slot_; }
    static BodySlot* Of(const Rigidbody& body) { return body.slot_; }
    static uint64_t SerialOf(const Collider& collider) { return collider.serial_; }
    static bool IsMover(const Collider& collider) { return collider.characterMover_; }
};

}  // namespace engine
