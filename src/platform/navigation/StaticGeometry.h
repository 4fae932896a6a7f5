#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

class Engine;
class Rigidbody;

// What the nav mesh is baked from: solid (non-trigger) box and mesh colliders that are enabled,
// on active objects, and move with no dynamic body — the active level's walls and floors.
// Spheres and capsules (characters, pickups) are left out.

// Names the set of those colliders: it changes when one joins or leaves the set (activation,
// enabling, a body turning dynamic), not when one moves or is resized.
// With `bodies`, also lists the bodies the solid colliders move with (dynamic ones included),
// each with whether it was kinematic.
uint64_t StaticGeometryKey(const Engine& engine, std::vector<std::pair<const Rigidbody*, bool>>* bodies = nullptr);
// Their triangles in world space. A mesh collider with bad indices is reported and left out.
void GatherStaticGeometry(const Engine& engine, NavMeshGeometry& geometry);

}  // namespace engine
