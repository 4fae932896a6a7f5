/*
 * Builds a signed sway value from sideways input, lets it decay when the input stops, and writes
 * it as the camera's local roll. Each call compares the raw input with that of the call before, so
 * it is meant to run once per frame, after Init has supplied the camera.
 */
#include "player/CameraSwaying.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/scene/FieldCodecs.h"

void CameraSwaying::DeclareFields(engine::RecordBuilder<CameraSwaying>& record) {
    record.Field("swayAmount", &CameraSwaying::swayAmount)
        .Field("swaySpeed", &CameraSwaying::swaySpeed)
        .Field("returnSpeed", &CameraSwaying::returnSpeed)
        .Field("changeDirectionMultiplier", &CameraSwaying::changeDirectionMultiplier)
        .Field("swayCurve", &CameraSwaying::swayCurve);
}

// Any change of a non-zero sideways input counts as a change of direction; the flag clears
// only after two calls in a row without sideways input.
void CameraSwaying::SwayPlayer(engine::Vector3 _inputVector, float _rawXInput) {
    const float dt = engine::Time::deltaTime();
    m_xAmountThisFrame = _rawXInput;
    if (_rawXInput != 0) {
        float factor = 1;
        if (m_xAmountPreviousFrame != _rawXInput && m_xAmountPreviousFrame != 0) {
            m_diffrentDirection = true;
            factor = changeDirectionMultiplier;
        } else if (m_diffrentDirection) {
            factor = changeDirectionMultiplier;
        }
        // The raw input only decides the case; the size and sign of the step come from the input
        // vector's x.
        _scrollSpeed += factor * swaySpeed * _inputVector.x * dt;
    } else {
        if (m_xAmountPreviousFrame == 0) m_diffrentDirection = false;
        _scrollSpeed = engine::Mathf::Lerp(_scrollSpeed, 0, dt * returnSpeed);
    }
    _scrollSpeed = engine::Mathf::Clamp(_scrollSpeed, -1.0f, 1.0f);
    const float roll = swayCurve.Evaluate(_scrollSpeed) * swayAmount;
    if (engine::Transform* cam = m_camTransform.get()) {
        // Pitch and yaw are read back from the camera, so only the roll is replaced.
        const engine::Vector3 angles = m_rotations.EulerAngles(cam->localRotation());
        // The sign is set here: a sway of 0.5 with a curve value of 0.5 and an amount of 2 rolls
        // by -1 degree.
        cam->SetLocalRotation(m_rotations.Euler({angles.x, angles.y, _scrollSpeed < 0 ? roll : -roll}));
    }
    // Stored last, because the comparisons above need the earlier value.
    m_xAmountPreviousFrame = m_xAmountThisFrame;
}
