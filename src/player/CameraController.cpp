/*
 * Turns look input into a smoothed first-person view. Awake finds the pitch child and the camera,
 * takes the starting yaw from the scene and hands the camera to the zoom and sway effects. After
 * that, LateUpdate moves the desired angles by the input, eases the applied angles toward them and
 * writes these to the two transforms. Zoom, run and sway requests pass straight through to the
 * effects.
 */
#include "player/CameraController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/FieldCodecs.h"

struct CameraControllerFields {
    static void Declare(engine::TypeBuilder<CameraController>& type) {
        using C = CameraController;
        type.Field("camInputData", &C::camInputData)
            .Field("cameraZoom", &C::cameraZoom)
            .Field("cameraSway", &C::cameraSway)
            .Field("sensitivity", &C::sensitivity)
            .Field("smoothAmount", &C::smoothAmount)
            .Field("lookAngleMinMax", &C::lookAngleMinMax)
            .Field("m_yaw", &C::m_yaw)
            .Field("m_pitch", &C::m_pitch)
            .Field("m_desiredYaw", &C::m_desiredYaw)
            .Field("m_desiredPitch", &C::m_desiredPitch);
        type.Operation("HandleSway", &C::HandleSway).Operation("ChangeRunFOV", &C::ChangeRunFOV);
    }
};

ENGINE_DEFINE_TYPE(CameraController, "CameraController") { CameraControllerFields::Declare(type); }

void CameraController::Awake() {
    GetComponents();
    InitValues();
    InitComponents();
}

void CameraController::GetComponents() {
    // Without a child there is no pitch transform: yaw still works and ApplyRotation skips the
    // pitch.
    m_pitchTranform = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    m_cam = GetComponentInChildren<engine::Camera>(true);
}

void CameraController::InitValues() {
    // Both yaws start at the transform's own heading, so the view does not swing round from 0 on
    // the first frames.
    m_yaw = m_desiredYaw = transform().eulerAngles().y;
}

void CameraController::InitComponents() {
    // Needs the camera found by GetComponents. Zoom also records the field of view here, as the
    // one its blends return to.
    cameraZoom.Init(m_cam.get(), camInputData);
    cameraSway.Init(m_cam ? &m_cam->transform() : nullptr);
}

// Real time: the view turns at full speed during slow motion.
void CameraController::LateUpdate() {
    CalculateRotation();
    SmoothRotation();
    ApplyRotation();
    HandleZoom();
}

void CameraController::CalculateRotation() {
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector2 look = input().InputVector();
    m_desiredYaw += look.x * sensitivity.x * dt;
    m_desiredPitch -= look.y * sensitivity.y * dt;  // a positive input raises the view
    // Only the desired pitch is limited; yaw may grow past 360 degrees. Clamping the target rather
    // than the eased value lets the view slow down softly at the limit.
    m_desiredPitch = engine::Mathf::Clamp(m_desiredPitch, lookAngleMinMax.x, lookAngleMinMax.y);
}

void CameraController::SmoothRotation() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Each frame closes a fraction of the remaining gap: a rate of 10 at 0.02 s closes 0.2 of it,
    // so a gap of 10 degrees shrinks to 8.
    m_yaw = engine::Mathf::Lerp(m_yaw, m_desiredYaw, smoothAmount.x * dt);
    m_pitch = engine::Mathf::Lerp(m_pitch, m_desiredPitch, smoothAmount.y * dt);
}

void CameraController::ApplyRotation() {
    transform().SetRotation(m_yawRotation.Euler({0, m_yaw, 0}));
    if (engine::Transform* pitch = m_pitchTranform.get()) pitch->SetLocalRotation(m_pitchRotation.Euler({m_pitch, 0, 0}));
}

void CameraController::HandleZoom() {
    // A click and a release seen in the same frame make one toggle, not two.
    if (input().ZoomClicked() || input().ZoomReleased()) cameraZoom.ChangeFOV(*this);
}

void CameraController::HandleSway(engine::Vector3 _inputVector, float _rawXInput) {
    cameraSway.SwayPlayer(_inputVector, _rawXInput);
}

void CameraController::ChangeRunFOV(bool _returning) { cameraZoom.ChangeRunFOV(_returning, *this); }
