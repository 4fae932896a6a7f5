/*
 * Keeps a rigid body's settings and passes them on to Bullet while the component is registered
 * with a physics world. Enabling joins the world and disabling leaves it; in between, the slot
 * leads to the Bullet body. Mass, kinematic, gravity and detection changes rebuild the body, while
 * velocities and forces act on it directly and moves wait in the slot for the next fixed step.
 * Without a slot, values stay in the component or go straight to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_ENUM_NAMES(engine::CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic",
                  "ContinuousSpeculative");

namespace engine {

// Binds the private members directly, which is why Rigidbody befriends it. A value written through
// these pointers does not pass through the setters, with their limits and rebuilds.
struct RigidbodyFields {
    static void Declare(TypeBuilder<Rigidbody>& type) {
        type.Field("mass", &Rigidbody::mass_)
            .Field("drag", &Rigidbody::drag_)
            .Field("angularDrag", &Rigidbody::angularDrag_)
            .Field("useGravity", &Rigidbody::useGravity_)
            .Field("isKinematic", &Rigidbody::isKinematic_)
            .Field("collisionDetectionMode", &Rigidbody::detection_);
    }
};

ENGINE_DEFINE_TYPE(Rigidbody, "Rigidbody") { RigidbodyFields::Declare(type); }

namespace {

// Null while the component is out of the world, which callers take as the sign to use their stored
// values.
btRigidBody* BodyOf(const Rigidbody& rigidbody) {
    BodySlot* slot = SlotAccess::Of(rigidbody);
    return slot ? slot->body.get() : nullptr;
}

}  // namespace

void Rigidbody::OnEnable() { engine().Service<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero or a negative mass becomes 1e-7. Bullet treats a mass of zero as static, and AddForce
    // divides by this value.
    mass_ = std::max(mass, 1e-7f);
    if (world_) world_->Rebuild(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (world_) world_->Rebuild(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    // Drag needs no rebuild: -1, which no step length equals, marks the slot's damping as stale.
    if (BodySlot* slot = SlotAccess::Of(*this)) slot->dampingStep = -1;
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (BodySlot* slot = SlotAccess::Of(*this)) slot->dampingStep = -1;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (detection_ == mode) return;
    detection_ = mode;
    if (world_) world_->Rebuild(*this);
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* body = BodyOf(*this);
    // The simulation changes Bullet's velocity, so that one is read while there is a body.
    return body ? ToEngine(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    btRigidBody* body = BodyOf(*this);
    // A kinematic body keeps the value in the component, but Bullet is not told.
    if (!body || isKinematic_) return;
    body->setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? ToEngine(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    angularVelocity_ = velocity;
    btRigidBody* body = BodyOf(*this);
    if (!body || isKinematic_) return;
    body->setAngularVelocity(ToBullet(velocity));
    body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = BodyOf(*this);
    if (isKinematic_) return;
    if (!body) {
        // At once modes can be folded into the stored velocity: an impulse of 10 on mass 2 adds 5.
        // Force and Acceleration need a step to act over and are dropped.
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        return;
    }
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by mass, so multiplying first cancels it: 3 on mass 2 is
            // applied as 6 and accelerates by 3.
            body->applyCentralForce(value * btScalar(mass_));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + value);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = BodyOf(*this);
    if (isKinematic_) return;
    if (!body) {
        // An impulse is dropped here, unlike in AddForce, since without a Bullet body there is no
        // inertia tensor to convert it.
        if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
        return;
    }
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the world inertia, which cancels the one Bullet
            // applies. About an axis with inertia 4, an acceleration of 3 becomes a torque of 12.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * value);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + value);
            break;
    }
    body->activate(true);
}

Vector3 Rigidbody::position() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? ToEngine(body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? ToEngine(body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    BodySlot* slot = SlotAccess::Of(*this);
    if (!slot) {
        transform().SetPosition(position);
        return;
    }
    // Only records the request, so a second call before the step replaces the first. The
    // world-wide flag must be set along with the slot's own. Position and rotation have separate
    // flags, so either can be moved alone.
    slot->hasMovePosition = true;
    world_->state().movesMayBePending = true;
    slot->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    BodySlot* slot = SlotAccess::Of(*this);
    if (!slot) {
        transform().SetRotation(rotation);
        return;
    }
    slot->hasMoveRotation = true;
    world_->state().movesMayBePending = true;
    slot->moveRotation = rotation;
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = BodyOf(*this);
    // Kinematic bodies and bodies out of the world never report as sleeping.
    return body && !isKinematic_ && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Passing true forces activation, which Bullet would otherwise skip for static and kinematic
    // objects.
    if (btRigidBody* body = BodyOf(*this)) body->activate(true);
}

}  // namespace engine
