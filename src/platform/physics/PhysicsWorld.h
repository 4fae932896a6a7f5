#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsState;

// The engine's physics service (Engine::Service<PhysicsWorld>()). Each fixed step it picks up
// objects that changed layer or parent, brings colliders and kinematic bodies to their
// transforms, simulates, sweeps continuous bodies, writes dynamic bodies back to their
// transforms (parents first), then sends trigger and collision messages. Colliders and bodies
// join and leave in their enable and disable hooks. Game code uses the Physics facade and the
// components; this is what they talk to.
class PhysicsWorld : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Physics;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction query);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction query);
    void OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction query,
                       std::vector<Collider*>& out);

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    LayerMask GetLayerCollisionMask(int layer) const;
    void SyncTransforms();

    // How many colliders and bodies are in the world now.
    int colliderCount() const;
    int bodyCount() const;
    Engine& engine() const { return engine_; }
    // The Bullet side, for the platform's own physics code (see BulletAccess.h).
    PhysicsState& state() const { return *state_; }

    void BeginFrame() override;
    void FixedStep(float stepSeconds) override;
    void AfterUpdates() override;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Collider& collider);
    void Rebuild(Rigidbody& body);
    void Take(Collider& collider, bool keepContacts);
    void Refilter(Collider& collider);
    void SyncPoses(bool forStep);
    // Layers and parents: what decides the filters and which body a collider moves with.
    void SyncMembership();
    void Simulate(float stepSeconds);

    Engine& engine_;
    std::unique_ptr<PhysicsState> state_;
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
