/*
 * Answers point and path queries on a baked mesh through Detour. Each query first snaps its points
 * to the mesh with FindNearest, where a polygon reference of 0 means none was found and ends the
 * query early. CalculatePath then turns two snapped points into a chain of polygons, and that
 * chain into corner points.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavMeshDetour.h"

namespace engine {

float NavMeshPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

const NavMeshBuildSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::polygonCount() const { return impl_->polygonCount; }

Vector3 NavMesh::searchExtents() const { return SearchExtents(impl_->settings); }

dtPolyRef NavMesh::Impl::FindNearest(Vector3 point, Vector3& nearest) const {
    if (!query) return 0;
    float center[3], extents[3], found[3];
    ToDetour(point, center);
    ToDetour(SearchExtents(settings), extents);
    dtPolyRef polygon = 0;
    // Detour reports success even when the box holds no polygon, so the reference is tested too;
    // nearest is written only when one was found.
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &polygon, found)) || !polygon) return 0;
    nearest = FromDetour(found);
    return polygon;
}

Vector3 NavMesh::Impl::OnSurface(dtPolyRef polygon, Vector3 point) const {
    float at[3];
    ToDetour(point, at);
    float height = point.y;
    // The height lookup fails when the point lies outside the polygon seen from above, and the
    // point then keeps its own height.
    if (dtStatusSucceed(query->getPolyHeight(polygon, at, &height))) point.y = height;
    return point;
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 point) const {
    Vector3 nearest;
    if (!impl_->FindNearest(point, nearest)) return std::nullopt;
    return nearest;
}

NavMeshPath NavMesh::CalculatePath(Vector3 from, Vector3 to) const {
    NavMeshPath path;
    Vector3 start, end;
    const dtPolyRef startPolygon = impl_->FindNearest(from, start);
    const dtPolyRef endPolygon = impl_->FindNearest(to, end);
    if (!startPolygon || !endPolygon) return path;
    float startAt[3], endAt[3];
    ToDetour(start, startAt);
    ToDetour(end, endAt);
    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    dtNavMeshQuery& query = *impl_->query;
    query.findPath(startPolygon, endPolygon, startAt, endAt, &impl_->filter, polygons, &polygonCount, kMaxPathPolygons);
    if (polygonCount == 0) return path;
    // When the goal cannot be reached, or the buffer fills first, Detour returns the polygons
    // toward it as far as it got, so the last one tells a complete path from a partial one.
    const bool reached = polygons[polygonCount - 1] == endPolygon;
    if (!reached) query.closestPointOnPoly(polygons[polygonCount - 1], endAt, endAt, nullptr);
    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    query.findStraightPath(startAt, endAt, polygons, polygonCount, corners, nullptr, nullptr, &cornerCount,
                           kMaxPathPolygons);
    path.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDetour(corners + 3 * i));
    return path;
}

}  // namespace engine
