/*
 * Converts between world positions and screen pixels with a perspective model built from the
 * transform, the vertical field of view and the current screen size. WorldToScreenPoint and
 * ScreenPointToRay undo each other through the same focal factor and aspect ratio, so a change to
 * one must be mirrored in the other. The clip planes take no part in either conversion.
 */
#include "platform/rendering/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/system/Screen.h"

namespace engine {

struct CameraFields {
    static void Declare(TypeBuilder<Camera>& type) {
        type.Field("fieldOfView", &Camera::fieldOfView_)
            .Field("nearClipPlane", &Camera::nearClipPlane_)
            .Field("farClipPlane", &Camera::farClipPlane_);
    }
};
ENGINE_DEFINE_TYPE(Camera, "Camera") { CameraFields::Declare(type); }

Camera* Camera::main() {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

float Camera::aspect() const { return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f; }

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 local = transform().InverseTransformDirection(worldPoint - transform().position());
    // With a 60 degree field of view this is 1 / tan(30°) = 1.732, so a point 1.732 units ahead
    // and 1 unit up gets ndcY 1 and lands on the top edge of the screen.
    const float focal = 1.0f / std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // A point on the camera plane has no projection; it is sent far off the screen centre line.
    const float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float ndcX = local.x * focal / (aspect() * depth);
    const float ndcY = local.y * focal / depth;
    return {(ndcX + 1) * 0.5f * float(Screen::width()), (ndcY + 1) * 0.5f * float(Screen::height()), local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const float focal = 1.0f / std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float ndcX = screenPoint.x / float(Screen::width()) * 2 - 1;
    const float ndcY = screenPoint.y / float(Screen::height()) * 2 - 1;
    const Vector3 local{ndcX * aspect() / focal, ndcY / focal, 1};
    return {transform().position(), transform().TransformDirection(local).normalized()};
}

}  // namespace engine
