#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule around `center` along one of its object's axes (direction 0 = x, 1 = y, 2 = z);
// `height` runs end to end, caps included, and is never less than twice the radius.
class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // clamped to 0..2
    ColliderShape shape() const override;

private:
    friend struct CapsuleColliderFields;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
