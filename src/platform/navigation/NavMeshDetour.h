#pragma once
// The Detour side of NavMesh, for the navigation sources only: Recast and Detour headers stay
// out of the engine's public headers.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>

#include "platform/navigation/NavMesh.h"

namespace engine {

inline constexpr int kMaxPathPolygons = 256;
inline constexpr unsigned short kWalkableFlag = 1;
inline constexpr int kQueryNodes = 4096;

inline void ToDetour(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

inline Vector3 SearchExtents(const NavMeshBuildSettings& settings) {
    return {4 * settings.agentRadius, settings.agentHeight, 4 * settings.agentRadius};
}

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    std::string tileData;       // as dtCreateNavMeshData made it: Detour links its own copy in place
    dtNavMesh* mesh = nullptr;  // null for an empty mesh
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygonCount = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // The polygon nearest to `point` within the search box and the nearest point on it; 0 when none.
    dtPolyRef FindNearest(Vector3 point, Vector3& nearest) const;
    // Moves the surface height of a point on `polygon` onto the detail mesh.
    Vector3 OnSurface(dtPolyRef polygon, Vector3 point) const;
};

}  // namespace engine
