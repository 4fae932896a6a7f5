#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

namespace engine {

class NavMesh;
class NavMeshServer;

// Walks its object over the nav mesh toward a destination. Each frame, after the per-frame
// hooks, it speeds up toward `speed` along its path at `acceleration` (both in game time, so it
// slows with the time scale), brakes so as to halt `stoppingDistance` short of the end, and
// turns its object toward where it is going at `angularSpeed`.
//
// The agent keeps its own position on the mesh (nextPosition). With updatePosition on, that
// position is its object's (raised by baseOffset), and moving the object moves the agent;
// with it off, the agent walks on without the object and nextPosition can be set instead.
class NavMeshAgent : public Component {
    ENGINE_TYPE(NavMeshAgent, Component)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // the object stands this high above the agent's point on the mesh
    bool updateRotation = true;
    // Stops the walk along the path (braking at `acceleration`); the path is kept.
    bool isStopped = false;

    bool updatePosition() const { return updatePosition_; }
    // Turning it back on moves the object to the agent's position at once.
    void SetUpdatePosition(bool update);

    // Computes the path at once, from the agent's position to the nearest point of the mesh to
    // `point`. False, leaving no path, when the agent is disabled or either end is not near the
    // mesh (see NavMesh::searchExtents). A destination out of reach gives a partial path to the
    // nearest point that can be reached, and true.
    bool SetDestination(Vector3 point);
    // The end of the path; the agent's own position when it has none.
    Vector3 destination() const;
    // Along the path, from the agent's position to its end (for a partial path, the nearest
    // point that can be reached); infinity when there is no path.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const { return false; }  // paths are computed at once
    NavMeshPathStatus pathStatus() const;
    // The corners still ahead, starting with the agent's position.
    std::vector<Vector3> pathCorners() const;
    void ResetPath();

    // Horizontal: the velocity the agent wants next, toward the next corner at `speed`, less
    // when braking, zero when stopped or arrived.
    Vector3 desiredVelocity() const;
    Vector3 velocity() const;

    bool isOnNavMesh() const;
    Vector3 nextPosition() const;
    // Moves the agent's position toward `position`, kept on the mesh (and the object with it
    // while updatePosition is on).
    void SetNextPosition(Vector3 position);
    // Puts the agent and its object on the mesh at the nearest point to `position`, dropping
    // the path and the velocity. False when no mesh is near.
    bool Warp(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshServer;
    friend struct NavMeshAgentFields;
    struct Motion;

    // Called by the service: once a frame while enabled, and when the mesh was rebaked.
    void Step(float deltaTime);
    void MeshRebaked(const NavMesh& mesh);
    // Brings the mesh up to date and follows the object if something else moved it.
    Motion& Synced();
    bool Place(Vector3 point);
    bool Plan(Vector3 point);
    // The path search itself, from the agent's position, into the motion's last plan; false when
    // it finds none.
    bool Search(Vector3 point);
    void ClearPath();
    void DropPath();  // as ClearPath, leaving the motion to be revised
    void MoveOnMesh(Vector3 target);
    Vector3 ComputeDesiredVelocity(float& distanceToStop);
    void Turn(float deltaTime);
    void WriteObjectPosition();
    Vector3 objectFoot() const;

    bool updatePosition_ = true;
    NavMeshServer* server_ = nullptr;  // while registered
    std::unique_ptr<Motion> motion_;
};

}  // namespace engine
