#pragma once

namespace engine {
class Rigidbody;
}

// A physics object a first-person player could pick up, hold and drop.
class IPickable {
public:
    virtual ~IPickable() = default;
    virtual engine::Rigidbody* Rigid() const = 0;
    virtual void Rigid(engine::Rigidbody* body) = 0;
    virtual void OnPickUp() = 0;
    virtual void OnHold() = 0;
    virtual void OnRelease() = 0;
};
