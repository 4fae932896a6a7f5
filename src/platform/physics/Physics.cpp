/*
 * Forwards static calls to the PhysicsWorld service of the current engine. World() looks the
 * service up afresh on each call and nothing is cached here, so a call acts on whichever engine is
 * current at that moment. The settings live in that world too, and changing them for one engine's
 * world goes through that engine being current.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld& World() { return Engine::current().Service<PhysicsWorld>(); }

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction query) {
    return World().Raycast(origin, direction, hit, maxDistance, mask, query);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction query) {
    // The world's query needs somewhere to write its hit, so this overload gives it a local one
    // and drops it.
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, mask, query);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction query) {
    return World().SphereCast(origin, radius, direction, hit, maxDistance, mask, query);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction query) {
    // The world's version clears this list before filling it, and leaves it empty for a negative
    // radius.
    std::vector<Collider*> found;
    World().OverlapSphere(center, radius, mask, query, found);
    return found;
}

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(Vector3 gravity) { World().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}
LayerMask Physics::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
