#include "platform/navigation/NavMeshCache.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

// Writes values' bytes one after the other into a buffer sized for them beforehand: a mesh's input
// runs to hundreds of thousands of values, and is made at every bake.
class Bytes {
public:
    explicit Bytes(std::string& out) : at_(out.data()) {}
    template <typename T>
    void Put(const T& value) {
        std::memcpy(at_, &value, sizeof value);
        at_ += sizeof value;
    }
    // The values of a vector, as Put would write them one by one.
    template <typename T>
    void PutAll(const std::vector<T>& values) {
        if (values.empty()) return;
        std::memcpy(at_, values.data(), values.size() * sizeof(T));
        at_ += values.size() * sizeof(T);
    }

private:
    char* at_;
};

// A point is its three coordinates, with nothing between them.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_trivially_copyable_v<Vector3>);

}  // namespace

std::string NavMeshCache::InputOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    const float tuning[] = {settings.agentRadius,   settings.agentHeight, settings.agentMaxClimb,
                            settings.agentMaxSlope, settings.cellSize,    settings.cellHeight};
    constexpr size_t kSolidBytes = 4 * sizeof(Vector3) + 2 * sizeof(float);
    std::string input(sizeof tuning + 3 * sizeof(size_t) + geometry.vertices.size() * sizeof(Vector3) +
                          geometry.triangles.size() * sizeof(int) + geometry.solids.size() * kSolidBytes,
                      '\0');
    Bytes out(input);
    out.Put(tuning);
    out.Put(geometry.vertices.size());
    out.PutAll(geometry.vertices);
    out.Put(geometry.triangles.size());
    out.PutAll(geometry.triangles);
    out.Put(geometry.solids.size());
    for (const NavMeshGeometry::SolidBlock& solid : geometry.solids) {
        out.Put(solid.corners);
        out.Put(solid.bottom);
        out.Put(solid.top);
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
