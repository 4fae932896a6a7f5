#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsWorld;
struct BodySlot;

// How AddForce and AddTorque change the motion.
enum class ForceMode {
    Force,           // over the next fixed step, divided by mass (inertia for torque)
    Acceleration,    // over the next fixed step, mass ignored
    Impulse,         // at once, divided by mass (through the inertia for torque)
    VelocityChange,  // at once, mass ignored
};

// Discrete bodies are tested where each step leaves them; continuous ones are swept along the
// step so that fast bodies (bullets) cannot pass through thin walls, characters or triggers.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// A physics body: the simulation moves its object (dynamic) or the object moves it (kinematic).
// The colliders on its object and below it, down to the next body, are its shape. It is in the
// world while its object is active and it is enabled. Velocities and forces set while it is out
// of the world are kept for when it joins (forces are dropped).
class Rigidbody : public Component {
    ENGINE_TYPE(Rigidbody, Component)
public:
    float mass() const { return mass_; }
    void SetMass(float mass);  // at least 1e-7
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Where the body is: its object's placement as of the last physics step or sync.
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic: moves there during the next fixed step, pushing what is in the way.
    // Dynamic: placed there at the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct RigidbodyFields;
    friend class PhysicsWorld;
    friend struct SlotAccess;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    // Kept while the body is out of the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    BodySlot* slot_ = nullptr;       // the world's record while registered
};

}  // namespace engine
