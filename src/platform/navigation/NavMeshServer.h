#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/StaticGeometryWatch.h"

namespace engine {

class NavMeshAgent;

// The engine's navigation service (Engine::Service<NavMeshServer>()). It bakes the nav mesh
// from the static colliders of the active level (see StaticGeometry.h) and rebakes it when
// their set changes (geometry baked lately finds its mesh instead): it compares a key of that
// set at the start of every frame, after the per-frame hooks, and on the first mesh request of a
// frame. Geometry met for the first time is looked for in the folder of baked meshes, when one is
// set, before it is baked (see NavMeshFile.h). Then it moves every enabled
// agent by the frame's game time, after the per-frame hooks (so the agents slow with the time
// scale and the after-update hooks see where they went).
class NavMeshServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Navigation;
    explicit NavMeshServer(Engine& engine);
    ~NavMeshServer() override;
    NavMeshServer(const NavMeshServer&) = delete;
    NavMeshServer& operator=(const NavMeshServer&) = delete;

    const NavMeshBuildSettings& settings() const { return settings_; }
    // Rebakes before the mesh is next used.
    void SetSettings(const NavMeshBuildSettings& settings);
    // Where files of meshes baked ahead are looked for (none when empty, as at the start). A mesh
    // found there is the one a bake of the same input gives; a damaged file is reported and baked.
    void SetBakedFolder(std::filesystem::path folder) { bakedFolder_ = std::move(folder); }
    const std::filesystem::path& bakedFolder() const { return bakedFolder_; }

    // The current mesh, rebaked first if the geometry changed since the last check this frame.
    // Never null; empty when nothing is walkable.
    const NavMesh& navMesh();
    // Bakes now from the colliders as they stand (after moving static colliders, say).
    void Rebake();
    // Counts bakes; agents holding a path on an older mesh find their way again on the new one.
    uint64_t bakeCount() const { return bakeCount_; }
    // The exact input the current mesh was baked from (NavMeshCache::InputOf), as a file of it
    // holds it; empty when the bake failed.
    const std::string& meshInput() const { return meshInput_; }

    void BeginFrame() override;
    void AfterUpdates() override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // `settled`: at the start of a frame or after its updates (see StaticGeometryWatch).
    void RebakeIfChanged(bool settled);

    Engine& engine_;
    NavMeshBuildSettings settings_;
    std::shared_ptr<NavMesh> mesh_;
    std::string meshInput_;
    NavMeshCache baked_;
    std::filesystem::path bakedFolder_;
    uint64_t bakeCount_ = 0;
    StaticGeometryWatch geometry_;
    uint64_t geometryKey_ = 0;
    bool stale_ = true;
    uint64_t checkedFrame_ = ~uint64_t(0);
    std::vector<NavMeshAgent*> agents_;  // enabled, in the order they were enabled
};

}  // namespace engine
