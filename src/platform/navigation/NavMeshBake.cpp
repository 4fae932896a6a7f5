// The Recast pipeline: voxelise the geometry, keep the spans a walker fits on, carve solid
// blocks, trace regions into polygons, and hand them to Detour as one tile.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/navigation/NavMeshDetour.h"

namespace engine {
namespace {

// One overload per Recast type, so each object goes to its matching rcFree function, also when
// Require throws halfway through a bake.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Turns a false result or a null allocation into an exception naming the stage. Callers test the
// pointer with && before using it.
void Require(bool ok, const char* stage) {
    if (!ok) throw std::runtime_error(std::string("nav mesh bake failed: ") + stage);
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* boundsMin, const float* boundsMax) {
    // Negated comparisons refuse NaN too, since NaN > 0 is false; a test for <= 0 would let it
    // through.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
        !(s.agentMaxClimb >= 0)) {
        throw std::invalid_argument("nav mesh settings: cell sizes and agent height must be positive");
    }
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // World lengths become voxel counts, rounded against the walker: height and radius up, climb
    // down. With the default climb of 0.4 and cell height of 0.5 / 6, 4.8 voxels become 4, a step
    // of about 0.33.
    config.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = int(12 / s.cellSize);
    config.maxSimplificationError = 1.3f;
    // Both count cells: at the default cell size of 1/6, 64 cells cover about 1.8 square units and
    // 400 about 11. Isolated regions under the first are dropped; those under the second are
    // merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = s.cellSize * 6;
    config.detailSampleMaxError = s.cellHeight;
    rcVcopy(config.bmin, boundsMin);
    rcVcopy(config.bmax, boundsMax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

RecastPtr<rcHeightfield> Rasterize(rcContext& context, const rcConfig& config, const NavMeshGeometry& geometry) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                         config.cs, config.ch),
            "heightfield");
    const float* vertices = &geometry.vertices[0].x;
    const int vertexCount = int(geometry.vertices.size());
    // Triangles start unwalkable and rcMarkWalkableTriangles raises only those within the slope
    // limit. Steep ones are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(geometry.triangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, geometry.triangles.data(),
                            geometry.triangleCount(), areas.data());
    Require(rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(), areas.data(),
                                 geometry.triangleCount(), *solid, config.walkableClimb),
            "rasterising triangles");
    // Can make a span walkable again when its top is within climbing reach of the walkable span
    // below it. It runs first so that the next two filters, which only take walkability away, also
    // judge the spans it restored.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    return solid;
}

// A box's triangles make a hollow shell; the floor inside it would pass for walkable ground.
void CarveSolids(rcContext& context, const NavMeshGeometry& geometry, rcCompactHeightfield& field) {
    // For a block from 0 to 1 and a cell height of 0.1, the marked heights run from -0.1 to 0.85:
    // the inside goes, the surface at 1 stays.
    for (const NavMeshGeometry::SolidBlock& block : geometry.solids) {
        float footprint[12];
        for (int i = 0; i < 4; ++i) ToDetour(block.corners[i], footprint + 3 * i);
        // Up to just under the lid, so that the top stays walkable.
        rcMarkConvexPolyArea(&context, footprint, 4, block.bottom - field.ch, block.top - 1.5f * field.ch, RC_NULL_AREA,
                             field);
    }
}

// Turns the solid spans into the open space above them and splits that into regions. Blocks are
// carved before the erosion, so the agent's radius is kept clear around them as well. The distance
// field comes after both because it measures from the edges they leave, and the region step works
// from it.
RecastPtr<rcCompactHeightfield> Compact(rcContext& context, const rcConfig& config, const NavMeshGeometry& geometry,
                                        rcHeightfield& solid) {
    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    Require(field && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, solid, *field),
            "compact heightfield");
    CarveSolids(context, geometry, *field);
    Require(rcErodeWalkableArea(&context, config.walkableRadius, *field), "eroding by the agent radius");
    Require(rcBuildDistanceField(&context, *field), "distance field");
    Require(rcBuildRegions(&context, *field, 0, config.minRegionArea, config.mergeRegionArea), "regions");
    return field;
}

std::unique_ptr<NavMesh> ToDetourMesh(const NavMeshBuildSettings& settings, const rcConfig& config,
                                      rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    // With nothing walkable there are no polygons, and dtCreateNavMeshData refuses empty input, so
    // this gives an empty mesh instead of a failed bake.
    if (polygons.npolys == 0) return NavMesh::FromTileData({}, settings);
    // Detour's query filter passes only polygons that share a flag bit with its include mask, so
    // one left at 0 is never walked on.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes these three in world units, so they come from the settings and not from the
    // voxel counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "Detour tile data (too many vertices?)");
    // Detour allocated the buffer, so it goes back through dtFree once its bytes are copied out.
    const std::string tile(reinterpret_cast<const char*>(data), size_t(dataSize));
    dtFree(data);
    return NavMesh::FromTileData(tile, settings);
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (geometry.empty()) return FromTileData({}, settings);
    float boundsMin[3], boundsMax[3];
    rcCalcBounds(&geometry.vertices[0].x, int(geometry.vertices.size()), boundsMin, boundsMax);
    // Room above the highest surface for the walker standing on it.
    boundsMax[1] += settings.agentHeight;
    const rcConfig config = MakeConfig(settings, boundsMin, boundsMax);
    rcContext context(false);
    RecastPtr<rcHeightfield> solid = Rasterize(context, config, geometry);
    RecastPtr<rcCompactHeightfield> field = Compact(context, config, geometry, *solid);
    // The compact field holds its own data, so the heightfield can be freed before the later
    // stages allocate theirs.
    solid.reset();
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    Require(contours && rcBuildContours(&context, *field, config.maxSimplificationError, config.maxEdgeLen, *contours),
            "contours");
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    Require(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, so it has to live until here.
    Require(detail && rcBuildPolyMeshDetail(&context, *polygons, *field, config.detailSampleDist,
                                            config.detailSampleMaxError, *detail),
            "detail mesh");
    return ToDetourMesh(settings, config, *polygons, *detail);
}

}  // namespace engine
