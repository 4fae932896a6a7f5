#pragma once
// The Detour side of NavMeshAgent, for the navigation sources only.
#include <DetourPathCorridor.h>

#include <optional>
#include <vector>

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
    // The last path planned: asked again from the same place for the same point on the same
    // mesh, the search would find it again, so it is taken as it was.
    struct Planned {
        const NavMesh* mesh = nullptr;  // null: nothing planned since the last rebake
        Vector3 from;
        dtPolyRef fromPolygon = 0;
        Vector3 point;
        bool found = false;
        float end[3] = {0, 0, 0};
        std::vector<dtPolyRef> polygons;
        NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    } planned;

    Motion() { corridor.init(kMaxPathPolygons); }
    const NavMesh::Impl& detour() const { return mesh->impl(); }
    // The corners from the position to the end of the path.
    std::vector<Vector3> StraightPath() const;
    // Its length, and the corners themselves as Detour gives them (up to kMaxPathPolygons).
    float StraightLength() const;
    int StraightCorners(float* corners) const;
};

}  // namespace engine
