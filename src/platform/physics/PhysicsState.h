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
#include "platform/physics/SphereCastMemory.h"
#include "platform/physics/WatchedBroadphase.h"

namespace engine {

class Rigidbody;
struct BodySlot;

// What a Bullet object's user index says it is.
enum class SlotKind : int { Collider = 0x5c01, Body = 0x5b0d };

// A collider in the world. Solid colliders of a body are children of the body's compound
// shape; every other collider (static, trigger, mesh, character mover) has an object of its own.
struct ColliderSlot {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's object's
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
    // What `pose` was last found from: the world versions of the collider's transform and of its
    // body's, and the centre. While all are the same, the pose is too.
    uint64_t placedVersion = 0;
    uint64_t placedBodyVersion = 0;
    Vector3 placedCenter;
    int layer = 0;
    bool trigger = false;
    bool mover = false;
    size_t index = 0;  // in PhysicsState::colliders
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    const Transform* transform = nullptr;  // the body's object's
    Handle id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;                 // compound children, in child order
    std::vector<ColliderSlot*> attached;                 // colliders with objects of their own that move with it
    btTransform written = btTransform::getIdentity();    // the transform's pose as last taken or given
    uint64_t writtenVersion = 0;  // the transform's world version when `written` was its pose; 0: not known
    btTransform simulated = btTransform::getIdentity();  // Bullet's pose when it was last written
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

// Two colliders in touch, lower serial first. Compared by serials alone.
struct ContactPair {
    uint64_t serialA = 0, serialB = 0;
    Handle colliderA, colliderB;

    static ContactPair Of(const ColliderSlot& a, const ColliderSlot& b) {
        return a.serial < b.serial ? ContactPair{a.serial, b.serial, a.id, b.id}
                                   : ContactPair{b.serial, a.serial, b.id, a.id};
    }
    friend bool operator==(const ContactPair& a, const ContactPair& b) {
        return a.serialA == b.serialA && a.serialB == b.serialB;
    }
    friend bool operator<(const ContactPair& a, const ContactPair& b) {
        return a.serialA != b.serialA ? a.serialA < b.serialA : a.serialB < b.serialB;
    }
};

// A point where two colliders touch, copied out of Bullet (messages may remove what it came from).
struct ContactRecord {
    ContactPair pair;
    bool trigger = false;
    uint64_t serialOfFirst = 0;  // which collider `normalOnSecond` points toward
    Vector3 point;
    Vector3 normalOnSecond;  // from the other collider toward the first
    float distance = 0;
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
    WatchedBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    // Which body carries a collider changes only with the hierarchy or the set of bodies: the
    // check is skipped while both stay as they were at the last one.
    uint64_t bodySetChanges = 0;
    uint64_t homesCheckedAt[2] = {~uint64_t(0), ~uint64_t(0)};  // hierarchy changes, body set changes
    // Layer changes, hierarchy changes, collider and body set changes at the last look for layers and homes.
    uint64_t membershipCheckedAt[4] = {~uint64_t(0), ~uint64_t(0), ~uint64_t(0), ~uint64_t(0)};
    std::array<uint32_t, LayerMask::kLayerCount> layerCollisions;  // row per layer
    // What a placing pass depends on besides the poses (see PlaceAll): bodies set up again (made
    // kinematic or dynamic), move targets given since the last step, and how things stood when
    // the last pass that left nothing to do began.
    uint64_t bodySettingChanges = 0;
    bool movesMayBePending = false;
    uint64_t placedAt[4] = {~uint64_t(0), ~uint64_t(0), ~uint64_t(0), ~uint64_t(0)};

    int MaskOf(int layer) const { return int(layerCollisions[size_t(unsigned(layer) & 31u)]); }

    // Contact state after the last step, sorted.
    std::vector<ContactPair> triggerPairs;
    std::vector<ContactPair> collisionPairs;
    // What continuous bodies met on their way through the step being finished.
    std::vector<ContactRecord> swept;
    // Kept for their storage: the contacts gathered and the pairs in touch at the last step.
    std::vector<ContactRecord> gathered;
    std::vector<ContactPair> nextTriggerPairs, nextCollisionPairs;
    std::vector<BodySlot*> writeOrder;  // parents before children
    // Depths change only with the hierarchy and the order of ties only with the set of bodies: the
    // order is sorted again only once either changed.
    uint64_t writeOrderSortedAt[2] = {~uint64_t(0), ~uint64_t(0)};  // hierarchy changes, body set changes

    // Colliders by their object's layer, for queries whose mask names few of them. Filed again
    // when the set of colliders or any object's layer changed since the last filing.
    uint64_t colliderSetChanges = 0;
    uint64_t layersFiledAt[2] = {~uint64_t(0), ~uint64_t(0)};  // layer changes, collider set changes
    std::array<std::vector<const ColliderSlot*>, LayerMask::kLayerCount> byLayer;
    const std::array<std::vector<const ColliderSlot*>, LayerMask::kLayerCount>& CollidersByLayer();

    SphereCastMemory lastSphereCast;
    std::vector<btCollisionObject*> sphereCastCandidates;  // kept for its storage
};

ColliderSlot* ColliderSlotOf(const btCollisionObject* object, int childIndex);
BodySlot* BodySlotOf(const btCollisionObject* object);

// The world's records on the components.
struct SlotAccess {
    static ColliderSlot*& Of(Collider& collider) { return collider.slot_; }
    static ColliderSlot* Of(const Collider& collider) { return collider.slot_; }
    static BodySlot*& Of(Rigidbody& body) { return body.slot_; }
    static BodySlot* Of(const Rigidbody& body) { return body.slot_; }
    static PhysicsWorld*& WorldOf(Collider& collider) { return collider.world_; }
    static PhysicsWorld*& WorldOf(Rigidbody& body) { return body.world_; }
    static uint64_t SerialOf(const Collider& collider) { return collider.serial_; }
    static bool IsMover(const Collider& collider) { return collider.characterMover_; }
    static Vector3& StoredVelocity(Rigidbody& body) { return body.velocity_; }
    static Vector3& StoredAngularVelocity(Rigidbody& body) { return body.angularVelocity_; }
};

// ---- membership (PhysicsRegistry.cpp)
// The body a collider moves with: the nearest one in the world on its object or above it.
BodySlot* NearestBody(const Collider& collider);
// Meshes and character movers never move with a body.
bool JoinsBodies(const ColliderSlot& slot);

// ---- placement (PhysicsSync.cpp)
// Where a collider's shape sits in the world: its object's placement moved to the centre.
btTransform ColliderWorldPose(const Collider& collider);
// Where the slot's shape sits in the world now, as Bullet has it.
btTransform SlotWorldPose(const ColliderSlot& slot);
btTransform ObjectPose(const Transform& transform);
// Brings a slot to its transform: its own object's pose, or its pose in its body's compound.
// Returns false when its scale changed and the shape needs building again.
bool PlaceSlot(PhysicsState& state, ColliderSlot& slot);
// A body's solid collider's pose in the body's frame.
btTransform PoseInBody(const ColliderSlot& slot);
// Brings every body and collider to its transform (kinematic bodies to their move targets
// when `forStep`); lists the colliders whose scale changed. Skipped while nothing it looks at
// changed since a pass that left everything placed.
void PlaceAll(PhysicsState& state, bool forStep, std::vector<Collider*>& rescaled);
// Lists the colliders (with objects of their own) and bodies whose object changed layer, and the
// colliders that moved to another body's hierarchy (looked for only when the hierarchy, counted by
// `hierarchyChanges`, or the set of bodies changed since the last time).
void FindChanges(PhysicsState& state, uint64_t hierarchyChanges, std::vector<Collider*>& relayered,
                 std::vector<BodySlot*>& bodies, std::vector<Collider*>& rehomed);
// Notes velocities and poses before a step and sets the step's damping.
void PrepareStep(PhysicsState& state, float step);
// Writes moved dynamic bodies (and kinematic move targets) to their transforms, parents first.
void WriteBack(PhysicsState& state);

// ---- shapes (PhysicsShapes.cpp)
// Builds the slot's Bullet shape from the collider's description at the given scale.
void BuildShape(ColliderSlot& slot, Vector3 lossyScale);
// Exact sphere test against the slot's shape in the world (radius 0: the point is inside).
bool SlotTouchesSphere(const ColliderSlot& slot, const btVector3& center, float radius);
Vector3 SlotClosestPoint(const ColliderSlot& slot, Vector3 point);

// ---- contacts (PhysicsContacts.cpp)
void SendContacts(PhysicsState& state, Engine& engine);
void ForgetContacts(PhysicsState& state, uint64_t serial);
// Sweeps a continuous body from where the step started to where it ended: stops it at the
// first solid it meets and notes that solid and every trigger on the way as touched.
void SweepContinuous(PhysicsState& state, BodySlot& body);

inline int GroupOf(int layer) { return int(1u << (unsigned(layer) & 31u)); }
inline bool IsDynamic(const BodySlot* body) { return body && !body->kinematic; }

}  // namespace engine
