#pragma once
// Platform-internal: controls on colliders for the engine's own physics code (the character
// mover), free of Bullet types. BulletAccess.h adds the Bullet side.
#include "platform/physics/LayerMask.h"

namespace engine {

class Collider;

// Whether the engine's queries with this mask and trigger choice would consider the collider.
bool QueryAccepts(const Collider& collider, LayerMask mask, bool hitTriggers);

// A character mover's capsule: never joins a body, counts as a body for trigger messages, and
// is kinematic to dynamic bodies. Takes effect at once, also while the collider is in the world.
void MarkCharacterMover(Collider& collider, bool mover);
// Brings the collider's Bullet object to its transform now (after a mover moves its object).
void PlaceNow(Collider& collider);

}  // namespace engine
