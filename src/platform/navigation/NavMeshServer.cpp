/*
 * Keeps one nav mesh in step with the static colliders by comparing a key of the collider set with
 * the one last baked for. RebakeIfChanged hands any difference to Rebake, which takes a mesh from
 * the cache, then the baked folder, then a fresh bake, and passes it to the registered agents.
 * AfterUpdates checks again before stepping the agents, so they move on a mesh of the geometry the
 * updates left.
 */
#include "platform/navigation/NavMeshServer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/navigation/StaticGeometry.h"

namespace engine {

NavMeshServer::NavMeshServer(Engine& engine) : engine_(engine) {}
NavMeshServer::~NavMeshServer() = default;

void NavMeshServer::SetSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    stale_ = true;
}

const NavMesh& NavMeshServer::navMesh() {
    // A check made earlier in the frame, BeginFrame's included, is enough here.
    if (checkedFrame_ != engine_.clock().frameCount()) RebakeIfChanged(false);
    return *mesh_;
}

void NavMeshServer::RebakeIfChanged(bool settled) {
    checkedFrame_ = engine_.clock().frameCount();
    const uint64_t key = geometry_.Key(engine_, settled);
    if (!stale_ && mesh_ && key == geometryKey_) return;
    geometryKey_ = key;
    Rebake();
}

void NavMeshServer::Rebake() {
    NavMeshGeometry geometry;
    GatherStaticGeometry(engine_, geometry);
    meshInput_ = NavMeshCache::InputOf(geometry, settings_);
    try {
        mesh_ = baked_.Find(meshInput_);
        if (!mesh_) {
            if (!bakedFolder_.empty()) mesh_ = NavMeshFile::Load(bakedFolder_, meshInput_, settings_);
            if (!mesh_) mesh_ = NavMesh::Bake(geometry, settings_);
            // Kept whether loaded or baked, so the same input coming back can skip both.
            baked_.Keep(meshInput_, mesh_);
        }
    } catch (const std::exception& error) {
        Debug::LogError(std::string("nav mesh: ") + error.what() + "; agents have no mesh to walk on");
        // An empty mesh keeps mesh_ non-null. The failure is not retried until the key or the
        // settings change, or Rebake is called.
        mesh_ = NavMesh::Bake(NavMeshGeometry{}, settings_);
        meshInput_.clear();
    }
    stale_ = false;
    ++bakeCount_;
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->MeshRebaked(*mesh_);
}

void NavMeshServer::BeginFrame() { RebakeIfChanged(true); }

void NavMeshServer::AfterUpdates() {
    RebakeIfChanged(true);
    const float deltaTime = engine_.clock().deltaTime();
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(deltaTime);
}

void NavMeshServer::Register(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    // Before the first bake there is nothing to give; Rebake's loop reaches the agent then.
    if (mesh_) agent.MeshRebaked(*mesh_);
}

void NavMeshServer::Unregister(NavMeshAgent& agent) { std::erase(agents_, &agent); }

}  // namespace engine
