#pragma once
#include <limits>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current engine's physics world.
// Queries see the world as the last sync left it: colliders follow their transforms at the
// start of each frame, before every fixed step, after the per-frame hooks, and on
// SyncTransforms(); a collider is placed at once when it becomes enabled. Queries read layers
// live, so a layer change counts for the very next query; contacts take it up before the next
// fixed step.
struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr LayerMask kDefaultRaycastLayers = LayerMask::DefaultRaycastLayers();
    static constexpr LayerMask kAllLayers = LayerMask::Everything();

    // The closest collider along the ray, skipping those that contain the origin.
    // A zero direction finds nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The closest collider the moving sphere meets, skipping those it overlaps at its start.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once, in the order the colliders
    // were created. Unlike the casts, it looks at every layer unless given a mask.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries that say UseGlobal see triggers; true unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The layer collision matrix: every pair of layers collides unless told not to.
    // Queries do not use it; they take their own mask.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that `layer` collides with.
    static LayerMask GetLayerCollisionMask(int layer);

    // Brings every collider and kinematic body to its transform now.
    static void SyncTransforms();
};

}  // namespace engine
