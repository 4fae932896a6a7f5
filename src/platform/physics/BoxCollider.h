#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of `size`, centred on `center`, aligned with its object's axes.
class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    ColliderShape shape() const override;

private:
    friend struct BoxColliderFields;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
