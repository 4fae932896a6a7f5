// An agent's corridor over the mesh, and what Detour says about it, kept for its revision.
#include "platform/navigation/NavMeshAgentMotion.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Bit for bit: Detour could tell 0 from -0.
bool SameBits(const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; }
bool SameBits(Vector3 a, Vector3 b) {
    const float left[3] = {a.x, a.y, a.z}, right[3] = {b.x, b.y, b.z};
    return SameBits(left, right);
}

}  // namespace

void NavMeshAgent::Motion::Reset(dtPolyRef polygon, Vector3 at) {
    float point[3];
    ToDetour(at, point);
    corridor.reset(polygon, point);
    position = at;
}

void NavMeshAgent::Motion::SetPath(const float* end, const std::vector<dtPolyRef>& polygons) {
    corridor.setCorridor(end, polygons.data(), int(polygons.size()));
}

void NavMeshAgent::Motion::MoveTo(Vector3 target) {
    // The corridor's move is Detour's alone and depends only on the corridor and the target: the
    // same move from the same state ends where it ended before, which is put back as it was.
    for (const Move& move : moves) {
        if (!move.from || move.from != revision || !SameBits(move.target, target)) continue;
        for (const State& state : recent) {
            // (A corridor as long as it can be is not set again: Detour takes only shorter ones.)
            if (state.revision != move.to || state.path.size() >= size_t(kMaxPathPolygons)) continue;
            if (&state != &recent[0]) GoBack();
            return;
        }
    }
    const uint64_t from = revision;
    const NavMesh::Impl& mesh = detour();
    float at[3];
    ToDetour(target, at);
    corridor.movePosition(at, mesh.query, &mesh.filter);
    position = mesh.OnSurface(corridor.getFirstPoly(), FromDetour(corridor.getPos()));
    Revise();
    moves[nextMove] = {from, target, revision};
    nextMove = (nextMove + 1) % moves.size();
}

bool NavMeshAgent::Motion::IsIn(const State& state) const {
    const dtPolyRef* path = corridor.getPath();
    return state.revision && SameBits(state.pos, corridor.getPos()) && SameBits(state.target, corridor.getTarget()) &&
           SameBits(state.position, position) &&
           std::equal(path, path + corridor.getPathCount(), state.path.begin(), state.path.end());
}

// The state before this one, put back as it was, with its revision.
void NavMeshAgent::Motion::GoBack() {
    const State& back = recent[1];
    corridor.reset(back.path.front(), back.pos);
    corridor.setCorridor(back.target, back.path.data(), int(back.path.size()));
    position = back.position;
    std::swap(recent[0], recent[1]);
    revision = recent[0].revision;
}

void NavMeshAgent::Motion::Revise() {
    if (IsIn(recent[0])) return;
    std::swap(recent[0], recent[1]);
    if (IsIn(recent[0])) {
        revision = recent[0].revision;
        return;
    }
    State& now = recent[0];
    now.revision = revision = ++revisionsMade;
    std::memcpy(now.pos, corridor.getPos(), sizeof now.pos);
    std::memcpy(now.target, corridor.getTarget(), sizeof now.target);
    now.path.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    now.position = position;
}

void NavMeshAgent::Motion::Forget() {
    revision = ++revisionsMade;
    for (State& state : recent) state.revision = 0;
    for (Move& move : moves) move.from = 0;
    goal.mesh = nullptr;
}

dtPolyRef NavMeshAgent::Motion::NearestToGoal(Vector3 point, Vector3& nearest) {
    if (goal.mesh != mesh || !SameBits(goal.point, point)) {
        goal.polygon = detour().FindNearest(point, goal.nearest);
        goal.mesh = mesh;
        goal.point = point;
    }
    nearest = goal.nearest;
    return goal.polygon;
}

int NavMeshAgent::Motion::StraightCorners(float* corners) const {
    float startAt[3];
    ToDetour(position, startAt);
    int count = 0;
    detour().query->findStraightPath(startAt, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                     corners, nullptr, nullptr, &count, kMaxPathPolygons);
    return count;
}

// Summed as NavMeshPath::length sums the corners, without making the list: asked every frame.
float NavMeshAgent::Motion::StraightLength() {
    if (remaining.revision == revision) return remaining.length;
    float corners[kMaxPathPolygons * 3];
    const int count = StraightCorners(corners);
    float total = 0;
    for (int i = 1; i < count; ++i) {
        total += Vector3::Distance(FromDetour(corners + 3 * (i - 1)), FromDetour(corners + 3 * i));
    }
    remaining = {revision, total};
    return total;
}

std::vector<Vector3> NavMeshAgent::Motion::StraightPath() const {
    float corners[kMaxPathPolygons * 3];
    const int count = StraightCorners(corners);
    std::vector<Vector3> path;
    path.reserve(count);
    for (int i = 0; i < count; ++i) path.push_back(FromDetour(corners + 3 * i));
    return path;
}

int NavMeshAgent::Motion::NextCorners(const float*& corners) {
    corners = ahead.corners;
    if (ahead.revision == revision) return ahead.count;
    const NavMesh::Impl& mesh = detour();
    unsigned char flags[2];
    dtPolyRef polygons[2];
    ahead.count = corridor.findCorners(ahead.corners, flags, polygons, 2, mesh.query, &mesh.filter);
    ahead.revision = revision;
    return ahead.count;
}

}  // namespace engine
