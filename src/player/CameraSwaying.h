#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector3.h"
#include "player/RotationMemo.h"

namespace engine {
class Transform;
template <class T>
class RecordBuilder;
}  // namespace engine

// The camera roll the look controller owns: strafing builds a sway value in game time, which
// the sway curve turns into a roll about the camera's forward axis.
class CameraSwaying {
public:
    float swayAmount = 0;  // degrees at the curve's value 1
    float swaySpeed = 0;
    float returnSpeed = 0;  // per second
    float changeDirectionMultiplier = 0;
    engine::AnimationCurve swayCurve;

    void Init(engine::Transform* _cam) { m_camTransform = _cam; }
    void SwayPlayer(engine::Vector3 _inputVector, float _rawXInput);

    float scrollSpeed() const { return _scrollSpeed; }
    bool diffrentDirection() const { return m_diffrentDirection; }

    static void DeclareFields(engine::RecordBuilder<CameraSwaying>& record);

private:
    engine::Ref<engine::Transform> m_camTransform;
    float _scrollSpeed = 0;  // kept within -1..1
    float m_xAmountThisFrame = 0;
    float m_xAmountPreviousFrame = 0;
    bool m_diffrentDirection = false;
    RotationMemo m_rotations;  // the roll held still is not worked out again
};
