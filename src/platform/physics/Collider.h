#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderSlot;

// What a collider is made of, in its object's local space before scale. The physics world
// builds its own shape from this and rebuilds it when a collider reports a change.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule, end to end, caps included
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
    // Mesh: triangles as index triples into vertices; owned by the collider.
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
};

// A solid or trigger volume on a scene object. It follows its object's transform and
// activation: it is in the physics world while it is enabled and its object is active.
// Colliders on an object with a Rigidbody, or below one, move with that body (meshes and
// character movers never do: they stay static colliders of their own).
// Subclasses that override OnEnable or OnDisable must call the base.
class Collider : public Component {
    ENGINE_TYPE(Collider, Component)
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider; empty (zero size at the object) while it is
    // not in the physics world.
    Bounds bounds() const;
    // The point on the collider closest to `point`; the point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;

    virtual ColliderShape shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A dimension changed: the physics world rebuilds the shape at once.
    void ShapeChanged();

private:
    friend struct ColliderFields;
    friend class PhysicsWorld;
    friend void MarkCharacterMover(Collider& collider, bool mover);
    friend struct SlotAccess;

    bool isTrigger_ = false;
    Vector3 center_;
    bool characterMover_ = false;
    uint64_t serial_ = NextSerial();  // creation order, for stable query results
    PhysicsWorld* world_ = nullptr;   // set while registered
    ColliderSlot* slot_ = nullptr;    // the world's record while registered

    static uint64_t NextSerial();
};

}  // namespace engine
