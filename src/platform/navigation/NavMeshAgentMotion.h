#pragma once
// The Detour side of NavMeshAgent, for the navigation sources only.
#include <DetourPathCorridor.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshDetour.h"

namespace engine {

struct NavMeshAgent::Motion {
    // The polygons from the agent's position to its target; just the agent's own polygon when
    // it has no path. Changed only through Reset, SetPath and MoveTo, each followed by Revise.
    dtPathCorridor corridor;
    const NavMesh* mesh = nullptr;  // the service's current mesh while registered
    bool placed = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Vector3 requested;  // the point last asked for, to find the way again after a rebake
    Vector3 position;   // on the mesh
    Vector3 velocity;
    Vector3 desiredVelocity;
    Vector3 objectPosition;  // where the agent last put or found its object
    // The last path planned: asked again from the same place for the same point on the same
    // mesh, the search would find it again, so it is taken as it was.
    struct Planned {
        const NavMesh* mesh = nullptr;  // null: nothing planned since the last rebake
        Vector3 from;
        dtPolyRef fromPolygon = 0;
        Vector3 point;
        bool found = false;
        float end[3] = {0, 0, 0};
        std::vector<dtPolyRef> polygons;
        NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    } planned;
    // Where the last destination asked for lies on the mesh: a patrol point or a standing target
    // is asked for frame after frame while the agent walks, and on the same mesh its nearest
    // point is the same.
    struct Goal {
        const NavMesh* mesh = nullptr;  // null: none since the mesh last changed
        Vector3 point;
        dtPolyRef polygon = 0;
        Vector3 nearest;
    } goal;

    // Names the corridor and the position as they are, bit for bit, on this mesh. Detour's answers
    // about the corridor depend on nothing else, so an answer worked out at one revision holds
    // whenever the revision is that one again. The last two states have their revision kept: an
    // agent held where it stands while its walk steps it ahead goes from one to the other and
    // back every frame, asking the same things.
    uint64_t revision = 1;
    uint64_t revisionsMade = 1;
    struct State {
        uint64_t revision = 0;  // 0: none
        float pos[3] = {0, 0, 0};
        float target[3] = {0, 0, 0};
        std::vector<dtPolyRef> path;
        Vector3 position;
    };
    std::array<State, 2> recent;  // the current one first
    struct Move {                 // a move toward `target` went from one revision to the other
        uint64_t from = 0;
        Vector3 target;
        uint64_t to = 0;
    };
    std::array<Move, 2> moves;
    size_t nextMove = 0;
    struct Remaining {  // the length of the straight path
        uint64_t revision = 0;
        float length = 0;
    } remaining;
    struct Ahead {  // the next two corners of the corridor
        uint64_t revision = 0;
        int count = 0;
        float corners[2 * 3] = {0, 0, 0, 0, 0, 0};
    } ahead;

    Motion() { corridor.init(kMaxPathPolygons); }
    const NavMesh::Impl& detour() const { return mesh->impl(); }

    // The corridor of one polygon at `at`, with the position there.
    void Reset(dtPolyRef polygon, Vector3 at);
    void SetPath(const float* end, const std::vector<dtPolyRef>& polygons);
    // Moves the corridor's position toward `target` along the mesh and the position onto its
    // surface; revises.
    void MoveTo(Vector3 target);
    // Names the state after a change: the revision it had if it is one of the last two.
    void Revise();
    bool IsIn(const State& state) const;
    void GoBack();
    // The mesh changed: nothing worked out so far holds.
    void Forget();
    // NavMesh::Impl::FindNearest for a destination (kept for the mesh).
    dtPolyRef NearestToGoal(Vector3 point, Vector3& nearest);

    // The corners from the position to the end of the path.
    std::vector<Vector3> StraightPath() const;
    // Its length (kept for the revision), and the corners themselves as Detour gives them (up
    // to kMaxPathPolygons).
    float StraightLength();
    int StraightCorners(float* corners) const;
    // The corridor's next corners, at most two (kept for the revision).
    int NextCorners(const float*& corners);
};

}  // namespace engine
