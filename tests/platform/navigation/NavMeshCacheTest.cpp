// Baked meshes found again by the exact input they were baked from.
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshCache.h"

namespace engine::testing {
namespace {

NavMeshGeometry Floor(float size) {
    NavMeshGeometry geometry;
    geometry.AddTriangle({0, 0, 0}, {0, 0, size}, {size, 0, 0});
    return geometry;
}

// Shared ownership lets a test keep its own pointer to compare with what the cache returns.
std::shared_ptr<NavMesh> Baked(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    return std::shared_ptr<NavMesh>(NavMesh::Bake(geometry, settings));
}

TEST(NavMeshCacheTest, FindsOnlyWhatTheSameGeometryAndSettingsBaked) {
    NavMeshCache cache;
    const NavMeshBuildSettings settings;
    const auto mesh = Baked(Floor(10), settings);
    cache.Keep(Floor(10), settings, mesh);
    // Floor(10) is built afresh for each call, so the match comes from content, yet the result
    // must be the very mesh kept, since pointers are compared.
    EXPECT_EQ(cache.Find(Floor(10), settings), mesh);
    EXPECT_EQ(cache.Find(Floor(10.001f), settings), nullptr);
    NavMeshBuildSettings wider = settings;
    wider.agentRadius = 0.6f;
    EXPECT_EQ(cache.Find(Floor(10), wider), nullptr);
    // A default solid added to unchanged triangles must still cause a miss.
    NavMeshGeometry withBlock = Floor(10);
    withBlock.solids.push_back({});
    EXPECT_EQ(cache.Find(withBlock, settings), nullptr);
}

TEST(NavMeshCacheTest, KeepsTheMostRecentlyKeptFew) {
    NavMeshCache cache;
    const NavMeshBuildSettings settings;
    // Twenty distinct inputs overfill the cache, so the earliest, size 1, is dropped while the
    // latest stays; the exact capacity is not pinned.
    for (int size = 1; size <= 20; ++size) cache.Keep(Floor(float(size)), settings, Baked(Floor(float(size)), settings));
    EXPECT_NE(cache.Find(Floor(20), settings), nullptr);
    EXPECT_EQ(cache.Find(Floor(1), settings), nullptr);
}

}  // namespace
}  // namespace engine::testing
