/*
 * Each fixed step turns the object, settles the vertical speed, then makes a single Move that
 * combines walking and falling. Turning comes first so that the walk follows the new heading.
 * Without a controller nothing happens; without an input the character still falls.
 */
#include "platform/character/CharacterMover.h"

#include "platform/character/CharacterInput.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(CharacterMover, "Character.CharacterMover") {
    type.Field("speed", &CharacterMover::speed)
        .Field("turnSpeed", &CharacterMover::turnSpeed)
        .Field("gravity", &CharacterMover::gravity)
        .Field("jumpSpeed", &CharacterMover::jumpSpeed);
}

bool CharacterMover::isGrounded() const {
    CharacterController* mover = controller_.get();
    return mover && mover->isGrounded();
}

CharacterInput* CharacterMover::input() {
    // An empty reference is looked up again on the next call, so a component added later is still
    // found.
    if (!input_) input_ = GetComponent<CharacterInput>();
    return input_.get();
}

CharacterController* CharacterMover::controller() {
    if (!controller_) controller_ = GetComponent<CharacterController>();
    return controller_.get();
}

void CharacterMover::FixedUpdate() {
    CharacterController* mover = controller();
    if (!mover) return;
    CharacterInput* source = input();
    const float step = engine().clock().fixedDeltaTime();
    const float forward = source ? source->Vertical() : 0.0f;
    if (source) Turn(source->Horizontal(), step);

    // The grounded state comes from the previous Move. Gravity is subtracted even after the reset
    // to 0, so a standing character keeps pressing down: 9.81 at a 0.02 step gives about -0.196.
    if (mover->isGrounded()) verticalSpeed_ = source && source->JumpPressed() ? jumpSpeed : 0.0f;
    verticalSpeed_ -= gravity * step;

    Vector3 heading = transform().forward();
    // Flattened before normalizing, so a tilted object still walks at full speed.
    heading.y = 0;
    const Vector3 velocity = heading.normalized() * (forward * speed) + Vector3::up() * verticalSpeed_;
    const CollisionFlags flags = mover->Move(velocity * step);
    // A head bump ends the rise at once instead of pressing into the ceiling.
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0) verticalSpeed_ = 0;
}

void CharacterMover::Turn(float radians, float step) {
    // At turnSpeed 10 and a 0.02 step, one step turns at most 0.2 radians.
    const float limit = turnSpeed * step;
    const float angle = Mathf::Clamp(radians, -limit, limit);
    if (angle == 0) return;
    transform().SetRotation(Quaternion::AngleAxis(angle * Mathf::Rad2Deg, Vector3::up()) * transform().rotation());
}

}  // namespace engine
