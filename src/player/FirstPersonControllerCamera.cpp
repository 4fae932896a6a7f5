// The steps of the movement controller that reshape the body and move the eye: crouching,
// landing, head bob, the run field of view and the camera sway.
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "player/CameraController.h"
#include "player/FirstPersonController.h"

using engine::Vector3;

void FirstPersonController::HandleCrouch() {
    if (input().CrouchClicked() && m_isGrounded) InvokeCrouchRoutine();
}

// The body cannot stand up under an obstacle. Crouching cancels a running landing.
void FirstPersonController::InvokeCrouchRoutine() {
    if (input().IsCrouching() && CheckIfRoof()) return;
    StopCoroutine(m_LandRoutine);
    StopCoroutine(m_CrouchRoutine);
    m_CrouchRoutine = StartCoroutine(CrouchRoutine());
}

// Real time. The stance flips at the start of the blend; a new request blends on from
// wherever the shape is.
engine::Routine FirstPersonController::CrouchRoutine() {
    m_duringCrouchAnimation = true;
    const float speed = 1 / crouchTransitionDuration;
    engine::CharacterController* mover = m_characterController.get();
    const float currentHeight = mover ? mover->height() : 0;
    const Vector3 currentCenter = mover ? mover->center() : Vector3::zero();
    const bool standingUp = input().IsCrouching();
    const float desiredHeight = standingUp ? m_initHeight : m_crouchHeight;
    const Vector3 desiredCenter = standingUp ? m_initCenter : m_crouchCenter;
    const float camDesiredHeight = standingUp ? m_initCamHeight : m_crouchCamHeight;
    Vector3 camPos = m_yawTransform ? m_yawTransform->localPosition() : Vector3::zero();
    const float camCurrentHeight = camPos.y;
    input().IsCrouching(!standingUp);
    m_headBob->CurrentStateHeight(standingUp ? m_initCamHeight : m_crouchCamHeight);

    float percent = 0;
    while (percent < 1) {
        percent += engine::Time::unscaledDeltaTime() * speed;
        const float t = crouchTransitionCurve.Evaluate(percent);
        if ((mover = m_characterController.get())) {
            mover->SetHeight(engine::Mathf::Lerp(currentHeight, desiredHeight, t));
            mover->SetCenter(Vector3::Lerp(currentCenter, desiredCenter, t));
        }
        camPos.y = engine::Mathf::Lerp(camCurrentHeight, camDesiredHeight, t);
        if (m_yawTransform) m_yawTransform->SetLocalPosition(camPos);
        co_await engine::NextFrame{};
    }
    m_duringCrouchAnimation = false;
}

void FirstPersonController::HandleLanding() {
    if (!m_previouslyGrounded && m_isGrounded) InvokeLandingRoutine();
}

void FirstPersonController::InvokeLandingRoutine() {
    StopCoroutine(m_LandRoutine);
    m_LandRoutine = StartCoroutine(LandingRoutine());
}

// Real time. Runs before the gravity step resets the time in the air, so it sees all of it.
engine::Routine FirstPersonController::LandingRoutine() {
    const float speed = 1 / landDuration;
    Vector3 localPos = m_yawTransform ? m_yawTransform->localPosition() : Vector3::zero();
    const float initLandHeight = localPos.y;
    const float landAmount = m_inAirTimer > landTimer ? highLandAmount : lowLandAmount;

    float percent = 0;
    while (percent < 1) {
        percent += engine::Time::unscaledDeltaTime() * speed;
        localPos.y = initLandHeight + landCurve.Evaluate(percent) * landAmount;
        if (m_yawTransform) m_yawTransform->SetLocalPosition(localPos);
        co_await engine::NextFrame{};
    }
}

// The curves scroll in game time (inside HeadBob); the eye eases toward them in real time.
void FirstPersonController::HandleHeadBob() {
    const MovementInputData& data = input();
    Vector3 target;
    if (data.HasInput() && m_isGrounded && !m_hitWall) {
        if (m_duringCrouchAnimation) return;
        m_headBob->ScrollHeadBob(data.IsRunning() && CanRun(), data.IsCrouching(), data.InputVector());
        target = Vector3(0, m_headBob->CurrentStateHeight(), 0) + m_headBob->FinalOffset();
    } else {
        if (!m_headBob->Resetted()) m_headBob->ResetHeadBob();
        if (m_duringCrouchAnimation) return;
        target = Vector3(0, m_headBob->CurrentStateHeight(), 0);
    }
    if (!m_yawTransform) return;
    const float t = engine::Time::unscaledDeltaTime() * smoothHeadBobSpeed;
    m_yawTransform->SetLocalPosition(Vector3::Lerp(m_yawTransform->localPosition(), target, t));
}

// Turning away from the run direction keeps the run field of view; releasing run, stopping or
// meeting a wall brings it back.
void FirstPersonController::HandleRunFOV() {
    const MovementInputData& data = input();
    CameraController* view = m_cameraController.get();
    if (data.HasInput() && m_isGrounded && !m_hitWall) {
        if (data.RunClicked() && CanRun()) {
            m_duringRunAnimation = true;
            if (view) view->ChangeRunFOV(false);
        }
        if (data.IsRunning() && CanRun() && !m_duringRunAnimation) {
            m_duringRunAnimation = true;
            if (view) view->ChangeRunFOV(false);
        }
    }
    if ((data.RunReleased() || !data.HasInput() || m_hitWall) && m_duringRunAnimation) {
        m_duringRunAnimation = false;
        if (view) view->ChangeRunFOV(true);
    }
}

void FirstPersonController::HandleCameraSway() {
    if (CameraController* view = m_cameraController.get()) {
        view->HandleSway(Vector3(m_smoothInputVector.x, m_smoothInputVector.y, 0), input().InputVector().x);
    }
}
