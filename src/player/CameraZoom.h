#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Curve.h"
#include "platform/rendering/Camera.h"

namespace engine {
class Component;
template <class T>
class RecordBuilder;
}  // namespace engine
class CameraInputData;

// The field-of-view changer the look controller owns: blends the camera to the run field of
// view and back, and toggles the zoomed one. Its blends run on a host component, in game time.
class CameraZoom {
public:
    float zoomFOV = 20;
    engine::AnimationCurve zoomCurve;  // empty: a blend leaves the field of view where it was
    float zoomTransitionDuration = 0;
    float runFOV = 60;
    engine::AnimationCurve runCurve;
    float runTransitionDuration = 0;
    float runReturnTransitionDuration = 0;

    // Stores the camera and the look input and records the camera's field of view as the
    // initial one.
    void Init(engine::Camera* _cam, CameraInputData* _data);
    // A zoom toggle: blends in or out, or while the run field of view is applied only flips
    // IsZooming.
    void ChangeFOV(engine::Component& host);
    // Blends toward the run field of view, or back to the initial one when `_returning`.
    void ChangeRunFOV(bool _returning, engine::Component& host);

    float initFOV() const { return m_initFOV; }
    bool running() const { return m_running; }

    static void DeclareFields(engine::RecordBuilder<CameraZoom>& record);

private:
    engine::Routine ChangeFOVRoutine();
    engine::Routine ChangeRunFOVRoutine(bool _returning);
    // Moves the field of view from where it is to `target` along `curve` at `speed` per second.
    engine::Routine Blend(float target, const engine::AnimationCurve& curve, float speed);

    float m_initFOV = 0;
    CameraInputData* m_camInputData = nullptr;
    bool m_running = false;
    engine::Ref<engine::Camera> m_cam;
    engine::RoutineHandle m_ChangeFOVRoutine;
    engine::RoutineHandle m_ChangeRunFOVRoutine;
};
