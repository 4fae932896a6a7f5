#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "player/HeadBob.h"
#include "player/HeadBobData.h"
#include "player/MovementInputData.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine
class CameraController;

// Moves the first-person body in real time: reads the movement input, probes the ground and the
// way ahead with sphere casts, smooths input, speed and direction, picks the walk, run or crouch
// speed, follows sloping ground, adds gravity or a jump and moves the kinematic mover. It turns
// the body toward the look controller's yaw and drives the crouch, landing, head-bob, run
// field-of-view and sway steps of the camera.
class FirstPersonController : public engine::Component {
    ENGINE_TYPE(FirstPersonController, engine::Component)
public:
    MovementInputData* movementInputData = nullptr;
    HeadBobData* headBobData = nullptr;
    float crouchSpeed = 1;
    float walkSpeed = 2;
    float runSpeed = 3;
    float jumpSpeed = 5;
    float moveBackwardsSpeedPercent = 0.5f;  // the stick points exactly backwards
    float moveSideSpeedPercent = 0.75f;      // the stick points exactly sideways
    float canRunThreshold = 0.8f;            // least facing of the movement direction that allows running
    engine::AnimationCurve runTransitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float crouchPercent = 0.6f;
    float crouchTransitionDuration = 1;
    engine::AnimationCurve crouchTransitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float lowLandAmount = 0.1f;
    float highLandAmount = 0.6f;
    float landTimer = 0.5f;  // seconds in the air beyond which a landing is a high one
    float landDuration = 1;
    engine::AnimationCurve landCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float gravityMultiplier = 2.5f;
    float stickToGroundForce = 5;
    engine::LayerMask groundLayer = engine::LayerMask::Everything();
    float rayLength = 0.1f;
    float raySphereRadius = 0.1f;
    engine::LayerMask obstacleLayers = engine::LayerMask::Everything();
    float rayObstacleLength = 0.1f;
    float rayObstacleSphereRadius = 0.1f;
    float smoothRotateSpeed = 5;
    float smoothInputSpeed = 5;
    float smoothVelocitySpeed = 5;
    float smoothFinalDirectionSpeed = 5;
    float smoothHeadBobSpeed = 5;
    bool experimental = false;  // scale the movement by the smoothed stick magnitude
    float smoothInputMagnitudeSpeed = 5;

    // What the latest frame worked out, for tests and traces.
    bool isGrounded() const { return m_isGrounded; }
    bool hitWall() const { return m_hitWall; }
    engine::Vector3 finalMoveVector() const { return m_finalMoveVector; }
    float inAirTimer() const { return m_inAirTimer; }
    bool duringCrouchAnimation() const { return m_duringCrouchAnimation; }
    bool duringRunAnimation() const { return m_duringRunAnimation; }
    const HeadBob* headBob() const { return m_headBob.get(); }

protected:
    void Start() override;
    void Update() override;

    virtual void GetComponents();
    virtual void InitVariables();
    virtual void SmoothInput();
    virtual void SmoothSpeed();
    virtual void SmoothDir();
    virtual void SmoothInputMagnitude();
    virtual void CheckIfGrounded();
    virtual void CheckIfWall();
    virtual bool CheckIfRoof();
    virtual bool CanRun();
    virtual void CalculateMovementDirection();
    virtual engine::Vector3 FlattenVectorOnSlopes(engine::Vector3 _vectorToFlat);
    virtual void CalculateSpeed();
    virtual void CalculateFinalMovement();
    virtual void HandleCrouch();
    virtual void InvokeCrouchRoutine();
    virtual engine::Routine CrouchRoutine();
    virtual void HandleLanding();
    virtual void InvokeLandingRoutine();
    virtual engine::Routine LandingRoutine();
    virtual void HandleHeadBob();
    virtual void HandleCameraSway();
    virtual void HandleRunFOV();
    virtual void HandleJump();
    virtual void ApplyGravity();
    virtual void ApplyMovement();
    virtual void RotateTowardsCamera();

private:
    friend struct FirstPersonControllerFields;
    // Stand in for missing data assets: no input at all, and a bob that stays at rest.
    MovementInputData& input() { return movementInputData ? *movementInputData : idleInput_; }
    engine::Vector3 CastOrigin() const;

    engine::Ref<engine::CharacterController> m_characterController;
    engine::Ref<engine::Transform> m_yawTransform;
    std::unique_ptr<HeadBob> m_headBob;
    engine::Ref<CameraController> m_cameraController;
    engine::RaycastHit m_hitInfo;
    engine::RoutineHandle m_CrouchRoutine;
    engine::RoutineHandle m_LandRoutine;
    engine::Vector2 m_inputVector;
    engine::Vector2 m_smoothInputVector;
    engine::Vector3 m_finalMoveDir;
    engine::Vector3 m_smoothFinalMoveDir;
    engine::Vector3 m_finalMoveVector;
    float m_currentSpeed = 0;
    float m_smoothCurrentSpeed = 0;
    float m_finalSmoothCurrentSpeed = 0;
    float m_walkRunSpeedDifference = 0;
    float m_finalRayLength = 0;
    bool m_hitWall = false;
    bool m_isGrounded = false;
    bool m_previouslyGrounded = false;
    float m_initHeight = 0;
    float m_crouchHeight = 0;
    engine::Vector3 m_initCenter;
    engine::Vector3 m_crouchCenter;
    float m_initCamHeight = 0;
    float m_crouchCamHeight = 0;
    float m_crouchStandHeightDifference = 0;
    bool m_duringCrouchAnimation = false;
    bool m_duringRunAnimation = false;
    float m_inAirTimer = 0;
    float m_inputVectorMagnitude = 0;
    float m_smoothInputVectorMagnitude = 0;

    MovementInputData idleInput_;
    HeadBobData restingBob_;
};
