#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Rigidbody;

// Gives an engine's StaticGeometryKey without walking its colliders again while nothing the key
// depends on can have changed. Between frames' hooks a collider is in its physics world exactly
// while it is enabled on an active object, and joining or leaving (a trigger or a body changing
// included) is counted (ColliderSetChanges); what is left is a body the solid colliders move with
// turning kinematic or dynamic, which is checked on those few bodies. They stay alive while the
// count stays: a body leaving the world takes its colliders out with it.
class StaticGeometryWatch {
public:
    // `settled`: asked between frames' hooks (at the start of a frame, after its updates), not
    // from a hook of an object coming or going, when the colliders' hooks may still be due.
    uint64_t Key(const Engine& engine, bool settled);

private:
    bool Unchanged() const;

    bool known_ = false;
    uint64_t key_ = 0;
    uint64_t colliderChanges_ = 0;  // ColliderSetChanges::count() when the key was worked out
    std::vector<std::pair<const Rigidbody*, bool>> bodies_;
};

}  // namespace engine
