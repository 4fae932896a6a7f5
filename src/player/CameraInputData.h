#pragma once
#include "platform/math/Vector2.h"
#include "platform/resources/DataAsset.h"

// The first-person view's input, shared by reference between the input adapter, the look
// controller and the field-of-view changer.
class CameraInputData : public engine::DataAsset {
    ENGINE_TYPE(CameraInputData, engine::DataAsset)
public:
    engine::Vector2 InputVector() const { return m_inputVector; }
    void InputVectorX(float x) { m_inputVector.x = x; }
    void InputVectorY(float y) { m_inputVector.y = y; }

    bool IsZooming() const { return m_isZooming; }
    void IsZooming(bool value) { m_isZooming = value; }
    bool ZoomClicked() const { return m_zoomClicked; }
    void ZoomClicked(bool value) { m_zoomClicked = value; }
    // Only ever cleared: nothing in the game signals a zoom release.
    bool ZoomReleased() const { return m_zoomReleased; }
    void ZoomReleased(bool value) { m_zoomReleased = value; }

    void ResetInput();

private:
    friend struct CameraInputDataFields;
    engine::Vector2 m_inputVector;  // x turns (yaw), y tilts (pitch)
    bool m_isZooming = false;
    bool m_zoomClicked = false;
    bool m_zoomReleased = false;
};
