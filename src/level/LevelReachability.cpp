/*
 * Snaps a point to the nav mesh and, if asked, looks for a complete path to it from the start,
 * which is snapped once on construction.
 */
#include "level/LevelReachability.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshServer.h"

LevelReachability::LevelReachability(const engine::NavMesh& mesh, engine::Vector3 start)
    : mesh_(mesh), start_(mesh.SamplePosition(start)) {}

const engine::NavMesh& LevelReachability::BakeActiveLevel(engine::Engine& engine) {
    engine::NavMeshServer& server = engine.Service<engine::NavMeshServer>();
    server.Rebake();  // from the colliders as they stand: only the active level's
    return server.navMesh();
}

Reach LevelReachability::Check(engine::Vector3 at, bool mustReach) const {
    const auto on = mesh_.SamplePosition(at);
    // Tested first, so a point off the mesh reads OffMesh even when the start is off it too.
    if (!on) return Reach::OffMesh;
    if (!mustReach) return Reach::Reached;
    if (!start_) return Reach::OutOfReach;
    // Any other status counts as out of reach.
    const bool complete = mesh_.CalculatePath(*start_, *on).status == engine::NavMeshPathStatus::Complete;
    return complete ? Reach::Reached : Reach::OutOfReach;
}
