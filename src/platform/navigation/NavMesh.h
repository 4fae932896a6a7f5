#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshPath.h"

namespace engine {

// A baked nav mesh: the walkable surface of some geometry for one kind of walker, and the
// queries over it. Points are mapped onto the mesh within searchExtents() of it.
class NavMesh {
public:
    struct Impl;

    // Throws std::runtime_error naming the bake stage that failed. Geometry with nothing
    // walkable gives an empty mesh, on which every query fails.
    static std::unique_ptr<NavMesh> Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    // The mesh whose tileData() is `data` (empty data: an empty mesh). Throws std::runtime_error
    // saying why for data that is not one whole Detour tile.
    static std::unique_ptr<NavMesh> FromTileData(std::string_view data, const NavMeshBuildSettings& settings);
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& settings() const;
    int polygonCount() const;
    bool empty() const { return polygonCount() == 0; }
    // Half sizes of the box about a point searched for the mesh: four agent radii across,
    // an agent height up and down.
    Vector3 searchExtents() const;

    // The nearest point of the mesh within searchExtents() of `point`.
    std::optional<Vector3> SamplePosition(Vector3 point) const;
    // The mesh as Detour keeps it, in this machine's byte order; empty for an empty mesh.
    std::string tileData() const;
    NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;

    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
