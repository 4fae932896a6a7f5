#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point where two colliders touch, seen from the receiver: the normal points from the
// other collider toward this one; separation is negative when they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

// A collision as its receiver hears it: everything names the other side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    // The other body's object, or the other collider's object when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other side's velocity minus the receiver's, at the moment of contact.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
