#pragma once
#include "platform/core/ChangeCount.h"

namespace engine {

// Counts changes of parent among scene objects (of every engine), so that what depends only on the
// hierarchy above an object (which body carries a collider) is looked at again only once it moved.
using HierarchyChanges = ChangeCount<struct HierarchyChangesTag>;

// Counts changes of layer among scene objects (of every engine), so that what is filed by layer
// (the physics queries' index) is filed again only once a layer changed.
using LayerChanges = ChangeCount<struct LayerChangesTag>;

// Counts colliders joining and leaving a physics world (of every engine), so that what depends only
// on which colliders are in the world (the nav mesh's static geometry) is looked at again only once
// that changed.
using ColliderSetChanges = ChangeCount<struct ColliderSetChangesTag>;

// Counts changes of world placement of followed transforms (of every engine): those that a
// collider or body in a physics world sits on, so that the world looks at its poses again only
// once one of them moved, turned, scaled or changed parent, itself or through one above it.
using FollowedPlacementChanges = ChangeCount<struct FollowedPlacementChangesTag>;

}  // namespace engine
