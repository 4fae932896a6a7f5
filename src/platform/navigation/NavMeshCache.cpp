#include "platform/navigation/NavMeshCache.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void Append(std::string& out, Vector3 v) {
    Append(out, v.x);
    Append(out, v.y);
    Append(out, v.z);
}

}  // namespace

std::string NavMeshCache::InputOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    std::string input;
    input.reserve(geometry.vertices.size() * 12 + geometry.triangles.size() * 4 + geometry.solids.size() * 56 + 64);
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
                              settings.agentMaxSlope, settings.cellSize, settings.cellHeight}) {
        Append(input, value);
    }
    Append(input, geometry.vertices.size());
    for (const Vector3& vertex : geometry.vertices) Append(input, vertex);
    Append(input, geometry.triangles.size());
    for (const int index : geometry.triangles) Append(input, index);
    Append(input, geometry.solids.size());
    for (const NavMeshGeometry::SolidBlock& solid : geometry.solids) {
        for (const Vector3& corner : solid.corners) Append(input, corner);
        Append(input, solid.bottom);
        Append(input, solid.top);
    }
    return input;
}

std::shared_ptr<NavMesh> NavMeshCache::Find(const NavMeshGeometry& geometry,
                                            const NavMeshBuildSettings& settings) const {
    return Find(InputOf(geometry, settings));
}

void NavMeshCache::Keep(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                        std::shared_ptr<NavMesh> mesh) {
    Keep(InputOf(geometry, settings), std::move(mesh));
}

std::shared_ptr<NavMesh> NavMeshCache::Find(const std::string& input) const {
    for (const Entry& entry : entries_) {
        if (entry.input == input) return entry.mesh;
    }
    return nullptr;
}

void NavMeshCache::Keep(std::string input, std::shared_ptr<NavMesh> mesh) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.input == input; });
    if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
    entries_.push_back({std::move(input), std::move(mesh)});
}

}  // namespace engine
