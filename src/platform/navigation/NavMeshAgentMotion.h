#pragma once
// The Detour side of NavMeshAgent, for the navigation sources only.
#include <DetourPathCorridor.h>

#include <optional>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshDetour.h"

namespace engine {

struct NavMeshAgent::Motion {
    // The polygons from the agent's position to its target; just the agent's own polygon when
    // it has no path.
    dtPathCorridor corridor;
    const NavMesh* mesh = nullptr;  // the service's current mesh while registered
    bool placed = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Vector3 requested;  // the point last asked for, to find the way again after a rebake
    Vector3 position;   // on the mesh
    Vector3 velocity;
    Vector3 desiredVelocity;
    Vector3 objectPosition;  // where the agent last put or found its object
    std::optional<float> remaining;

    Motion() { corridor.init(kMaxPathPolygons); }
    const NavMesh::Impl& detour() const { return mesh->impl(); }
    // The corners from the position to the end of the path.
    std::vector<Vector3> StraightPath() const;
};

}  // namespace engine
