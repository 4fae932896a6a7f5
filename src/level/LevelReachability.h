#pragma once
#include <optional>

#include "platform/math/Vector3.h"

namespace engine {
class Engine;
class NavMesh;
}  // namespace engine

// How the path-finding agents see a thing of a level.
enum class Reach {
    Reached,     // on the nav mesh, and a complete path joins it to the start
    OffMesh,     // no part of the mesh near enough for an agent to take it as a destination
    OutOfReach,  // on the mesh, but no path from the start gets there
};

// Whether a level's things can be walked to: each must stand on the nav mesh the game bakes for
// the level, near enough for an agent to take it as a destination, and most must be joined to the
// player's start by a complete path. Points are the floor below a thing.
class LevelReachability {
public:
    LevelReachability(const engine::NavMesh& mesh, engine::Vector3 start);

    // The nav mesh of the active level, baked from its walls and floors as the game bakes it.
    static const engine::NavMesh& BakeActiveLevel(engine::Engine& engine);

    // Nothing can be reached from a start off the mesh.
    bool startOnMesh() const { return start_.has_value(); }
    // `mustReach` false asks only for the mesh (a patrol point: an enemy that cannot get there
    // walks on to the next).
    Reach Check(engine::Vector3 at, bool mustReach = true) const;

private:
    const engine::NavMesh& mesh_;
    std::optional<engine::Vector3> start_;
};
