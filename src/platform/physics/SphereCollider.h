#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`. Under non-uniform scale the largest axis scale applies.
class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape shape() const override;

private:
    friend struct SphereColliderFields;
    float radius_ = 0.5f;
};

}  // namespace engine
