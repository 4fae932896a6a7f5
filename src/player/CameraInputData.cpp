/*
 * Registers the look vector and the zoom flags as named fields, and ResetInput as a named
 * operation.
 */
#include "player/CameraInputData.h"

#include "platform/scene/FieldCodecs.h"

struct CameraInputDataFields {
    static void Declare(engine::TypeBuilder<CameraInputData>& type) {
        using C = CameraInputData;
        type.Field("m_inputVector", &C::m_inputVector)
            .Field("m_isZooming", &C::m_isZooming)
            .Field("m_zoomClicked", &C::m_zoomClicked)
            .Field("m_zoomReleased", &C::m_zoomReleased);
        type.Operation("ResetInput", &C::ResetInput);
    }
};

ENGINE_DEFINE_TYPE(CameraInputData, "CameraInputData") { CameraInputDataFields::Declare(type); }

// Clears the zoom flag without touching the camera; the next blended toggle then heads for the
// zoomed field of view.
void CameraInputData::ResetInput() {
    m_inputVector = engine::Vector2::zero();
    m_isZooming = m_zoomClicked = m_zoomReleased = false;
}
