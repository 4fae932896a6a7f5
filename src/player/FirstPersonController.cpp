/*
 * Turns movement input into one move of the character mover per frame. Start caches the components
 * and the standing and crouching measures; Update then probes the surroundings, smooths the input,
 * speed and direction, works out new targets and moves the body. The horizontal velocity is
 * rebuilt each frame, while the vertical part stays in m_finalMoveVector so that falling speed can
 * build up. The steps pass their results through member fields, so their order matters.
 */
#include "player/FirstPersonController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/FieldCodecs.h"
#include "player/CameraController.h"

using engine::Vector2;
using engine::Vector3;

struct FirstPersonControllerFields {
    static void Declare(engine::TypeBuilder<FirstPersonController>& type) {
        using F = FirstPersonController;
        type.Field("movementInputData", &F::movementInputData)
            .Field("headBobData", &F::headBobData)
            .Field("crouchSpeed", &F::crouchSpeed)
            .Field("walkSpeed", &F::walkSpeed)
            .Field("runSpeed", &F::runSpeed)
            .Field("jumpSpeed", &F::jumpSpeed)
            .Field("moveBackwardsSpeedPercent", &F::moveBackwardsSpeedPercent)
            .Field("moveSideSpeedPercent", &F::moveSideSpeedPercent)
            .Field("canRunThreshold", &F::canRunThreshold)
            .Field("runTransitionCurve", &F::runTransitionCurve)
            .Field("crouchPercent", &F::crouchPercent)
            .Field("crouchTransitionDuration", &F::crouchTransitionDuration)
            .Field("crouchTransitionCurve", &F::crouchTransitionCurve)
            .Field("lowLandAmount", &F::lowLandAmount)
            .Field("highLandAmount", &F::highLandAmount)
            .Field("landTimer", &F::landTimer)
            .Field("landDuration", &F::landDuration)
            .Field("landCurve", &F::landCurve)
            .Field("gravityMultiplier", &F::gravityMultiplier)
            .Field("stickToGroundForce", &F::stickToGroundForce)
            .Field("groundLayer", &F::groundLayer)
            .Field("rayLength", &F::rayLength)
            .Field("raySphereRadius", &F::raySphereRadius)
            .Field("obstacleLayers", &F::obstacleLayers)
            .Field("rayObstacleLength", &F::rayObstacleLength)
            .Field("rayObstacleSphereRadius", &F::rayObstacleSphereRadius)
            .Field("smoothRotateSpeed", &F::smoothRotateSpeed)
            .Field("smoothInputSpeed", &F::smoothInputSpeed)
            .Field("smoothVelocitySpeed", &F::smoothVelocitySpeed)
            .Field("smoothFinalDirectionSpeed", &F::smoothFinalDirectionSpeed)
            .Field("smoothHeadBobSpeed", &F::smoothHeadBobSpeed)
            .Field("experimental", &F::experimental)
            .Field("smoothInputMagnitudeSpeed", &F::smoothInputMagnitudeSpeed)
            // Run-time state, readable by watches.
            .Field("m_inputVector", &F::m_inputVector)
            .Field("m_smoothInputVector", &F::m_smoothInputVector)
            .Field("m_finalMoveDir", &F::m_finalMoveDir)
            .Field("m_smoothFinalMoveDir", &F::m_smoothFinalMoveDir)
            .Field("m_finalMoveVector", &F::m_finalMoveVector)
            .Field("m_currentSpeed", &F::m_currentSpeed)
            .Field("m_smoothCurrentSpeed", &F::m_smoothCurrentSpeed)
            .Field("m_finalSmoothCurrentSpeed", &F::m_finalSmoothCurrentSpeed)
            .Field("m_hitWall", &F::m_hitWall)
            .Field("m_isGrounded", &F::m_isGrounded)
            .Field("m_previouslyGrounded", &F::m_previouslyGrounded)
            .Field("m_duringCrouchAnimation", &F::m_duringCrouchAnimation)
            .Field("m_duringRunAnimation", &F::m_duringRunAnimation)
            .Field("m_inAirTimer", &F::m_inAirTimer);
    }
};

ENGINE_DEFINE_TYPE(FirstPersonController, "FirstPersonController") { FirstPersonControllerFields::Declare(type); }

void FirstPersonController::Start() {
    // Must come first: InitVariables uses the head bob without a null check and reads the yaw
    // transform.
    GetComponents();
    InitVariables();
}

void FirstPersonController::GetComponents() {
    m_characterController = GetComponent<engine::CharacterController>();
    m_cameraController = GetComponentInChildren<CameraController>();
    m_yawTransform = m_cameraController ? &m_cameraController->transform() : nullptr;
    // Created even when no bob data is assigned, so m_headBob is not null after this.
    m_headBob = std::make_unique<HeadBob>(headBobData ? *headBobData : restingBob_, moveBackwardsSpeedPercent,
                                          moveSideSpeedPercent);
}

void FirstPersonController::InitVariables() {
    if (engine::CharacterController* mover = m_characterController.get()) {
        // Lifts the capsule so its bottom sits one skin width above the body's origin: height 1.8
        // and skin 0.08 give a centre at 0.98, and 0.98 - 0.9 = 0.08.
        mover->SetCenter({0, mover->height() * 0.5f + mover->skinWidth(), 0.15f});
        m_initCenter = mover->center();
        m_initHeight = mover->height();
        // A height of 1.8 and a crouchPercent of 0.6 give a crouch height of 1.08 and a difference
        // of 0.72.
        m_crouchHeight = m_initHeight * crouchPercent;
        m_crouchCenter = {0, m_crouchHeight * 0.5f + mover->skinWidth(), 0};
        m_crouchStandHeightDifference = m_initHeight - m_crouchHeight;
        // The ground cast starts at the centre, so its length has to include the centre's height:
        // 0.1 + 0.98 = 1.08. Read after SetCenter for that reason.
        m_finalRayLength = rayLength + mover->center().y;
    }
    m_initCamHeight = m_yawTransform ? m_yawTransform->localPosition().y : 0;
    // The camera drops by as much as the body shrinks: 1.6 becomes 0.88 with a difference of 0.72.
    // Without a mover the difference stays 0 and both heights are equal.
    m_crouchCamHeight = m_initCamHeight - m_crouchStandHeightDifference;
    // Both flags start equal, so no change of ground contact is recorded before the first probe.
    m_isGrounded = m_previouslyGrounded = true;
    m_inAirTimer = 0;
    m_headBob->CurrentStateHeight(m_initCamHeight);
    m_walkRunSpeedDifference = runSpeed - walkSpeed;
}

// Real time throughout: the body moves, falls and turns at full speed during slow motion.
void FirstPersonController::Update() {
    // Turned before the direction is worked out, because that uses the body's forward and right
    // axes. This step needs no mover, the rest do.
    if (m_yawTransform) RotateTowardsCamera();
    if (!m_characterController) return;
    // Fills m_hitInfo, whose normal the direction step uses later in the same frame.
    CheckIfGrounded();
    CheckIfWall();
    SmoothInput();
    SmoothSpeed();  // speed and direction chase last frame's targets
    SmoothDir();
    if (experimental) SmoothInputMagnitude();
    CalculateMovementDirection();
    CalculateSpeed();
    CalculateFinalMovement();
    HandleCrouch();
    HandleHeadBob();
    HandleRunFOV();
    HandleCameraSway();
    HandleLanding();
    // Follows CalculateFinalMovement, which sets x and z, and precedes ApplyMovement, so the move
    // uses the complete velocity.
    ApplyGravity();
    ApplyMovement();
    // Saved last, so that during the next frame the two flags show whether ground contact changed.
    // A jump has already cleared m_isGrounded by now.
    m_previouslyGrounded = m_isGrounded;
}

void FirstPersonController::RotateTowardsCamera() {
    // The body trails the camera's yaw: at a speed of 5 and a 0.02 s frame it turns a tenth of the
    // remaining angle.
    const float t = engine::Time::unscaledDeltaTime() * smoothRotateSpeed;
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), m_yawTransform->rotation(), t));
}

// The mover's centre is added as it is, not turned with the body.
Vector3 FirstPersonController::CastOrigin() const { return transform().position() + m_characterController->center(); }

void FirstPersonController::CheckIfGrounded() {
    // This probe is separate from the mover's own isGrounded(), which decides gravity and jumping;
    // the two can differ in a frame.
    m_isGrounded = engine::Physics::SphereCast(CastOrigin(), raySphereRadius, Vector3::down(), m_hitInfo,
                                               m_finalRayLength, groundLayer);
}

void FirstPersonController::CheckIfWall() {
    m_hitWall = false;
    // Without input there is no way ahead to test, and a zero vector gives the cast no direction.
    // The direction is still the one from the frame before.
    if (!input().HasInput() || m_finalMoveDir.sqrMagnitude() == 0) return;
    engine::RaycastHit hit;
    m_hitWall = engine::Physics::SphereCast(CastOrigin(), rayObstacleSphereRadius, m_finalMoveDir, hit,
                                            rayObstacleLength, obstacleLayers);
}

// Casts up from the body's origin, not the capsule's centre, over the full standing height, even
// while the body is crouched.
bool FirstPersonController::CheckIfRoof() {
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(transform().position(), raySphereRadius, Vector3::up(), hit, m_initHeight);
}

bool FirstPersonController::CanRun() {
    const Vector3 direction = m_smoothFinalMoveDir.normalized();
    // The dot product of two unit vectors is the cosine of their angle, so a threshold of 0.8
    // allows running within about 37 degrees of straight ahead.
    return Vector3::Dot(transform().forward(), direction) >= canRunThreshold && !input().IsCrouching();
}

void FirstPersonController::SmoothInput() {
    // Normalising makes a diagonal as fast as a straight push, but a half-pushed stick also counts
    // as a full one.
    m_inputVector = input().InputVector().normalized();
    m_smoothInputVector = Vector2::Lerp(m_smoothInputVector, m_inputVector,
                                        engine::Time::unscaledDeltaTime() * smoothInputSpeed);
}

void FirstPersonController::SmoothSpeed() {
    const float dt = engine::Time::unscaledDeltaTime();
    m_smoothCurrentSpeed = engine::Mathf::Lerp(m_smoothCurrentSpeed, m_currentSpeed, dt * smoothVelocitySpeed);
    if (input().IsRunning() && CanRun()) {
        // Reshapes the speed between walking and running: with 2 and 3, a smoothed 2.5 gives t =
        // 0.5, and a curve value of 0.6 there yields 2 + 0.6 * 1 = 2.6.
        const float t = engine::Mathf::InverseLerp(walkSpeed, runSpeed, m_smoothCurrentSpeed);
        m_finalSmoothCurrentSpeed = walkSpeed + runTransitionCurve.Evaluate(t) * m_walkRunSpeedDifference;
    } else {
        m_finalSmoothCurrentSpeed = m_smoothCurrentSpeed;
    }
}

void FirstPersonController::SmoothDir() {
    m_smoothFinalMoveDir = Vector3::Lerp(m_smoothFinalMoveDir, m_finalMoveDir,
                                         engine::Time::unscaledDeltaTime() * smoothFinalDirectionSpeed);
}

void FirstPersonController::SmoothInputMagnitude() {
    // Taken from the normalised vector, so it tells input from no input rather than how far the
    // stick is pushed. SmoothInput has to run first.
    m_inputVectorMagnitude = m_inputVector.magnitude();
    m_smoothInputVectorMagnitude = engine::Mathf::Lerp(m_smoothInputVectorMagnitude, m_inputVectorMagnitude,
                                                       engine::Time::unscaledDeltaTime() * smoothInputMagnitudeSpeed);
}

void FirstPersonController::CalculateMovementDirection() {
    const Vector3 direction =
        transform().forward() * m_smoothInputVector.y + transform().right() * m_smoothInputVector.x;
    m_finalMoveDir = FlattenVectorOnSlopes(direction);
}

// On the ground the direction lies in the ground's plane (shorter on a slope, not renormalised).
Vector3 FirstPersonController::FlattenVectorOnSlopes(Vector3 _vectorToFlat) {
    // The normal is only used while the probe reports ground. Straight up a 30 degree slope, a
    // unit direction shrinks to about 0.87, of which 0.75 is horizontal.
    return m_isGrounded ? Vector3::ProjectOnPlane(_vectorToFlat, m_hitInfo.normal) : _vectorToFlat;
}

// The backwards and sideways factors apply only at those exact stick values.
void FirstPersonController::CalculateSpeed() {
    const MovementInputData& data = input();
    float speed = data.IsRunning() && CanRun() ? runSpeed : walkSpeed;
    // Later lines override earlier ones: crouching beats running, and no input beats both.
    if (data.IsCrouching()) speed = crouchSpeed;
    if (!data.HasInput()) speed = 0;
    const Vector2 raw = data.InputVector();
    // Tests the raw stick, not the normalised one. Walking at 2 gives 1 straight back and 1.5
    // straight sideways; a diagonal such as (0.7, -0.7) keeps the full 2.
    if (raw.y == -1) speed *= moveBackwardsSpeedPercent;
    if (raw.x != 0 && raw.y == 0) speed *= moveSideSpeedPercent;
    m_currentSpeed = speed;
}

void FirstPersonController::CalculateFinalMovement() {
    const float magnitude = experimental ? m_smoothInputVectorMagnitude : 1.0f;
    const Vector3 velocity = m_smoothFinalMoveDir * m_finalSmoothCurrentSpeed * magnitude;
    // Leaves y alone: it carries the falling or jumping speed from frame to frame, and the slope's
    // vertical part is dropped.
    m_finalMoveVector.x = velocity.x;
    m_finalMoveVector.z = velocity.z;
}

void FirstPersonController::ApplyGravity() {
    if (m_characterController->isGrounded()) {
        m_inAirTimer = 0;
        // A constant downward speed replaces whatever was gained in the fall and keeps the body
        // pressed to the ground, for example when walking downhill.
        m_finalMoveVector.y = -stickToGroundForce;
        // Comes after the line above because a jump overwrites that downward speed.
        HandleJump();
    } else {
        const float dt = engine::Time::unscaledDeltaTime();
        m_inAirTimer += dt;
        // Adds to the velocity already there, so the fall accelerates: with gravity of 9.81 and a
        // multiplier of 2.5, a 0.02 s frame adds about 0.49 downward.
        m_finalMoveVector += engine::Physics::gravity() * gravityMultiplier * dt;
    }
}

void FirstPersonController::HandleJump() {
    // Crouching blocks the jump, and the click is read but not cleared here.
    if (!input().JumpClicked() || input().IsCrouching()) return;
    m_isGrounded = false;
    m_previouslyGrounded = true;
    // With the default 5 and a pull of 2.5 * 9.81, the jump rises about 25 / 49 = 0.51 units.
    m_finalMoveVector.y = jumpSpeed;
}

void FirstPersonController::ApplyMovement() {
    // The velocity is per second, so it is scaled by the frame time here. Gravity was scaled once
    // already, to turn acceleration into velocity; both factors are needed.
    m_characterController->Move(m_finalMoveVector * engine::Time::unscaledDeltaTime());
}
