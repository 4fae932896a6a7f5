#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "player/CameraInputData.h"
#include "player/CameraSwaying.h"
#include "player/CameraZoom.h"
#include "player/RotationMemo.h"

// The first-person look controller, on the yaw transform below the body: after all per-frame
// updates it turns its desired yaw and pitch by the look input, eases the applied angles toward
// them in real time, writes the yaw onto its own transform and the pitch onto its first child,
// and passes zoom, run field-of-view and sway requests to its camera effects.
class CameraController : public engine::Component {
    ENGINE_TYPE(CameraController, engine::Component)
public:
    CameraInputData* camInputData = nullptr;
    CameraZoom cameraZoom;
    CameraSwaying cameraSway;
    engine::Vector2 sensitivity;     // degrees per second per unit of look input: x yaw, y pitch
    engine::Vector2 smoothAmount;    // easing rates per second: x yaw, y pitch
    engine::Vector2 lookAngleMinMax;  // lowest and highest pitch, degrees

    void HandleSway(engine::Vector3 _inputVector, float _rawXInput);
    void ChangeRunFOV(bool _returning);

    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    float desiredYaw() const { return m_desiredYaw; }
    float desiredPitch() const { return m_desiredPitch; }
    engine::Camera* camera() const { return m_cam.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

    virtual void GetComponents();
    virtual void InitValues();
    virtual void InitComponents();
    virtual void CalculateRotation();
    virtual void SmoothRotation();
    virtual void ApplyRotation();
    virtual void HandleZoom();

private:
    friend struct CameraControllerFields;
    // Stands in for missing look input: no look input at all.
    const CameraInputData& input() const { return camInputData ? *camInputData : idle_; }

    float m_yaw = 0;
    float m_pitch = 0;
    float m_desiredYaw = 0;
    float m_desiredPitch = 0;
    RotationMemo m_yawRotation;  // a view held still turns to the same rotations, not worked out again
    RotationMemo m_pitchRotation;
    engine::Ref<engine::Transform> m_pitchTranform;
    engine::Ref<engine::Camera> m_cam;
    CameraInputData idle_;
};
