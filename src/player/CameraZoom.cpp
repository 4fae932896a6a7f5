/*
 * Runs the zoom and run field-of-view changes as one shared blend over several frames. Starting
 * either kind first stops both, so two blends never write the camera at once. A new blend starts
 * from the field of view the camera has at that moment, so an interrupted one does not jump back.
 */
#include "player/CameraZoom.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/FieldCodecs.h"
#include "player/CameraInputData.h"

void CameraZoom::DeclareFields(engine::RecordBuilder<CameraZoom>& record) {
    record.Field("zoomFOV", &CameraZoom::zoomFOV)
        .Field("zoomCurve", &CameraZoom::zoomCurve)
        .Field("zoomTransitionDuration", &CameraZoom::zoomTransitionDuration)
        .Field("runFOV", &CameraZoom::runFOV)
        .Field("runCurve", &CameraZoom::runCurve)
        .Field("runTransitionDuration", &CameraZoom::runTransitionDuration)
        .Field("runReturnTransitionDuration", &CameraZoom::runReturnTransitionDuration);
}

void CameraZoom::Init(engine::Camera* _cam, CameraInputData* _data) {
    m_cam = _cam;
    m_camInputData = _data;
    // The return target of both kinds of blend, so Init has to run while the camera still shows
    // its normal field of view.
    m_initFOV = _cam ? _cam->fieldOfView() : 0;
}

void CameraZoom::ChangeFOV(engine::Component& host) {
    // Set from the start of the run blend until the return begins, so a zoom toggle cannot cancel
    // the run view but can cut short the return.
    if (m_running) {
        if (m_camInputData) m_camInputData->IsZooming(!m_camInputData->IsZooming());
        return;
    }
    host.StopCoroutine(m_ChangeRunFOVRoutine);
    host.StopCoroutine(m_ChangeFOVRoutine);
    m_ChangeFOVRoutine = host.StartCoroutine(ChangeFOVRoutine());
}

void CameraZoom::ChangeRunFOV(bool _returning, engine::Component& host) {
    host.StopCoroutine(m_ChangeFOVRoutine);
    host.StopCoroutine(m_ChangeRunFOVRoutine);
    m_ChangeRunFOVRoutine = host.StartCoroutine(ChangeRunFOVRoutine(_returning));
}

engine::Routine CameraZoom::ChangeFOVRoutine() {
    // Not a coroutine itself: the flag flips and the target is chosen during the call, and only
    // Blend runs over frames.
    const bool zoomedIn = m_camInputData && m_camInputData->IsZooming();
    const float target = zoomedIn ? m_initFOV : zoomFOV;
    if (m_camInputData) m_camInputData->IsZooming(!zoomedIn);
    return Blend(target, zoomCurve, 1 / zoomTransitionDuration);
}

engine::Routine CameraZoom::ChangeRunFOVRoutine(bool _returning) {
    // Turns a duration into progress per second: 0.5 s gives 2, so a 0.02 s frame advances the
    // blend by 0.04.
    const float speed = 1 / (_returning ? runReturnTransitionDuration : runTransitionDuration);
    m_running = !_returning;
    return Blend(_returning ? m_initFOV : runFOV, runCurve, speed);
}

// Game time: the blend slows down with the world. A duration of 0 gives an infinite speed,
// so the curve's end value shows on the first step.
engine::Routine CameraZoom::Blend(float target, const engine::AnimationCurve& curve, float speed) {
    // The curve is held by reference across frames, so the object that owns it must outlive the
    // blend.
    const float start = m_cam ? m_cam->fieldOfView() : 0;
    float progress = 0;
    while (progress < 1) {
        progress += engine::Time::deltaTime() * speed;
        if (engine::Camera* cam = m_cam.get()) cam->SetFieldOfView(engine::Mathf::Lerp(start, target, curve.Evaluate(progress)));
        co_await engine::NextFrame{};
    }
}
