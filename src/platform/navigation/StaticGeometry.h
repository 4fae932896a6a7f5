#pragma once
#include <cstdint>

#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

class Engine;

// What the nav mesh is baked from: solid (non-trigger) box and mesh colliders that are enabled,
// on active objects, and move with no dynamic body — the active level's walls and floors.
// Spheres and capsules (characters, pickups) are left out.

// Names the set of those colliders: it changes when one joins or leaves the set (activation,
// enabling, a body turning dynamic), not when one moves or is resized.
uint64_t StaticGeometryKey(const Engine& engine);
// Their triangles in world space. A mesh collider with bad indices is reported and left out.
void GatherStaticGeometry(const Engine& engine, NavMeshGeometry& geometry);

}  // namespace engine
