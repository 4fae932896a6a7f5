/*
 * Keeps an agent on the mesh and its object in step with it. Place snaps a point to the mesh and
 * starts a one-polygon corridor there, Plan searches for a path and loads it into that corridor,
 * and MoveOnMesh shifts the position along the mesh. They share the Motion object, where a
 * corridor change has to end in Revise so that answers cached by revision stay right.
 * SetDestination, SetNextPosition and Warp call Synced before acting, because it can rebake the
 * mesh, which drops the path and places the agent again.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgentMotion.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct NavMeshAgentFields {
    static void Declare(TypeBuilder<NavMeshAgent>& type) {
        type.Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("baseOffset", &NavMeshAgent::baseOffset)
            .Field("updatePosition", &NavMeshAgent::updatePosition_)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Field("isStopped", &NavMeshAgent::isStopped);
    }
};

ENGINE_DEFINE_TYPE(NavMeshAgent, "AI.NavMeshAgent") { NavMeshAgentFields::Declare(type); }

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<Motion>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    server_ = &engine().Service<NavMeshServer>();
    server_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (server_) server_->Unregister(*this);
    server_ = nullptr;
    Motion& m = *motion_;
    m.mesh = nullptr;
    m.planned.mesh = nullptr;
    m.placed = m.hasPath = false;
    m.status = NavMeshPathStatus::Invalid;
    m.velocity = m.desiredVelocity = Vector3::zero();
    m.Forget();
}

void NavMeshAgent::MeshRebaked(const NavMesh& mesh) {
    Motion& m = *motion_;
    const bool hadPath = m.hasPath;
    // Read before placed is cleared: a placed agent walking apart from its object keeps its own
    // spot, while any other restarts from the object's foot.
    const Vector3 from = m.placed && !updatePosition_ ? m.position : objectFoot();
    m.mesh = &mesh;
    m.planned.mesh = nullptr;  // a new mesh may sit where an old one was
    m.Forget();
    m.placed = m.hasPath = false;
    m.status = NavMeshPathStatus::Invalid;
    // The way is planned again to the point originally requested, not to the old path's end, which
    // was snapped to the former mesh.
    if (Place(from) && hadPath) Plan(m.requested);
}

NavMeshAgent::Motion& NavMeshAgent::Synced() {
    Motion& m = *motion_;
    if (!server_) return m;
    server_->navMesh();  // rebakes, and places this agent again, if the level changed
    if (!m.placed) {
        Place(objectFoot());
    } else if (updatePosition_ && transform().position() != m.objectPosition) {
        MoveOnMesh(objectFoot());
        // Recorded even if the mesh held the agent short of the object, so one displacement is
        // handled once rather than on each call.
        m.objectPosition = transform().position();
    }
    return m;
}

Vector3 NavMeshAgent::objectFoot() const { return transform().position() - Vector3::up() * baseOffset; }

void NavMeshAgent::WriteObjectPosition() {
    transform().SetPosition(motion_->position + Vector3::up() * baseOffset);
    // Read back rather than reusing the sum, since Synced compares exactly and any rounding in the
    // transform would look like an outside move.
    motion_->objectPosition = transform().position();
}

bool NavMeshAgent::Place(Vector3 point) {
    Motion& m = *motion_;
    if (!m.mesh) return false;
    Vector3 nearest;
    const dtPolyRef polygon = m.detour().FindNearest(point, nearest);
    if (!polygon) return false;
    // Reset discards the polygons of any path but leaves hasPath alone, so callers must have
    // cleared it already.
    m.Reset(polygon, nearest);
    m.Revise();
    m.placed = true;
    if (updatePosition_) WriteObjectPosition();
    return true;
}

void NavMeshAgent::ClearPath() {
    DropPath();
    motion_->Revise();
}

void NavMeshAgent::DropPath() {
    Motion& m = *motion_;
    m.hasPath = false;
    m.status = NavMeshPathStatus::Invalid;
    if (m.placed) m.Reset(m.corridor.getFirstPoly(), m.position);
}

bool NavMeshAgent::Plan(Vector3 point) {
    Motion& m = *motion_;
    m.requested = point;
    // Revised once the new path is in: the same path planned again from where the agent stands
    // changes nothing, and what was worked out from it still holds.
    DropPath();
    if (!m.placed) return false;
    Motion::Planned& last = m.planned;
    const dtPolyRef from = m.corridor.getFirstPoly();
    // A remembered failure counts too: asking twice from the same spot for a point far off the
    // mesh searches once and returns false both times. Once the agent has moved at all, last.from
    // differs and the search runs again.
    if (last.mesh != m.mesh || last.from != m.position || last.fromPolygon != from || last.point != point) {
        last.mesh = m.mesh;
        last.from = m.position;
        last.fromPolygon = from;
        last.point = point;
        last.found = Search(point);
    }
    if (!last.found) {
        // DropPath has already shrunk the corridor, so a failed plan must be revised as well.
        m.Revise();
        return false;
    }
    m.SetPath(last.end, last.polygons);
    m.Revise();
    m.hasPath = true;
    m.status = last.status;
    return true;
}

bool NavMeshAgent::Search(Vector3 point) {
    Motion& m = *motion_;
    Motion::Planned& into = m.planned;
    const NavMesh::Impl& detour = m.detour();
    Vector3 end;
    const dtPolyRef endPolygon = m.NearestToGoal(point, end);
    if (!endPolygon) return false;
    float startAt[3];
    ToDetour(m.position, startAt);
    ToDetour(end, into.end);
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    detour.query->findPath(m.corridor.getFirstPoly(), endPolygon, startAt, into.end, &detour.filter, polygons, &count,
                           kMaxPathPolygons);
    if (count == 0) return false;
    const bool reached = polygons[count - 1] == endPolygon;
    // The end is rewritten in place because Plan later hands it to the corridor as its target,
    // which has to lie on the last polygon.
    if (!reached) detour.query->closestPointOnPoly(polygons[count - 1], into.end, into.end, nullptr);
    into.polygons.assign(polygons, polygons + count);
    into.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

void NavMeshAgent::MoveOnMesh(Vector3 target) { motion_->MoveTo(target); }

// ---------------------------------------------------------------- the calls game code makes

void NavMeshAgent::SetUpdatePosition(bool update) {
    const bool resumed = update && !updatePosition_;
    updatePosition_ = update;
    if (resumed && motion_->placed) WriteObjectPosition();
}

bool NavMeshAgent::SetDestination(Vector3 point) {
    if (!server_) return false;
    Synced();
    return Plan(point);
}

void NavMeshAgent::ResetPath() {
    ClearPath();
    motion_->velocity = motion_->desiredVelocity = Vector3::zero();
}

Vector3 NavMeshAgent::destination() const {
    const Motion& m = *motion_;
    if (m.hasPath) return FromDetour(m.corridor.getTarget());
    return m.placed ? m.position : objectFoot();
}

float NavMeshAgent::remainingDistance() const {
    Motion& m = *motion_;
    // Without a path the mesh pointer may be null, and StraightLength would dereference it.
    if (!m.hasPath) return Mathf::Infinity;
    return m.StraightLength();
}

bool NavMeshAgent::hasPath() const { return motion_->hasPath; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return motion_->status; }
std::vector<Vector3> NavMeshAgent::pathCorners() const {
    return motion_->hasPath ? motion_->StraightPath() : std::vector<Vector3>{};
}
Vector3 NavMeshAgent::desiredVelocity() const { return motion_->desiredVelocity; }
Vector3 NavMeshAgent::velocity() const { return motion_->velocity; }
bool NavMeshAgent::isOnNavMesh() const { return motion_->placed; }

Vector3 NavMeshAgent::nextPosition() const {
    return motion_->placed ? motion_->position + Vector3::up() * baseOffset : transform().position();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    Motion& m = Synced();
    const Vector3 foot = position - Vector3::up() * baseOffset;
    if (!m.placed) {
        Place(foot);
        return;
    }
    // This slides from the present position and can stop at an edge of the mesh, whereas Place
    // jumps to the nearest point.
    MoveOnMesh(foot);
    if (updatePosition_) WriteObjectPosition();
}

bool NavMeshAgent::Warp(Vector3 position) {
    Motion& m = Synced();
    ResetPath();
    // Cleared after ResetPath, which needs placed to shrink the corridor, and before Place, so a
    // failed warp leaves the agent off the mesh with its path gone.
    m.placed = false;
    if (!Place(position - Vector3::up() * baseOffset)) return false;
    // Place writes the object only with updatePosition on; a warp moves it either way.
    WriteObjectPosition();
    return true;
}

}  // namespace engine
