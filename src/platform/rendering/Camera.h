#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// A ray from a point along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view of the scene from its object, looking along the object's forward axis. The
// picture fills the screen (engine::Screen); the field of view is vertical, in degrees.
class Camera : public Component {
    ENGINE_TYPE(Camera, Component)
public:
    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    float farClipPlane() const { return farClipPlane_; }
    float aspect() const;

    // x and y in pixels from the bottom-left corner of the screen, z the distance in front of the
    // camera along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The ray from the camera through a screen point (pixels from the bottom left).
    Ray ScreenPointToRay(Vector2 screenPoint) const;

private:
    friend struct CameraFields;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
};

}  // namespace engine
