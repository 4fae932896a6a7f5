#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // ends at the destination (its nearest point on the mesh)
    Partial,   // the destination is on the mesh but out of reach: ends at the nearest reachable point
    Invalid,   // the start or the destination is not near the mesh
};

// A path over the nav mesh as the straight segments an agent walks.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;  // from the start to the end, both included

    float length() const;
};

}  // namespace engine
