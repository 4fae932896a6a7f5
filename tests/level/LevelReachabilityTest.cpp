// How a level's things are told apart on a nav mesh: reached, off the mesh, or on it but cut off.
#include <gtest/gtest.h>

#include "level/LevelReachability.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"

namespace {

using engine::Vector3;

// Two floors 6 m apart: the start's, and one nothing walks to.
class LevelReachabilityTest : public ::testing::Test {
protected:
    LevelReachabilityTest() {
        Floor({0, -0.1f, 0});
        Floor({16, -0.1f, 0});
        mesh = engine::NavMesh::Bake(geometry, {});
    }
    void Floor(Vector3 centre) {
        engine::GameObject& object = engine.CreateObject("Floor");
        object.transform().SetPosition(centre);
        geometry.AddBox(Vector3::zero(), {10, 0.2f, 10}, object.transform());
    }

    engine::Engine engine;
    engine::NavMeshGeometry geometry;
    std::unique_ptr<engine::NavMesh> mesh;
};

TEST_F(LevelReachabilityTest, TellsReachedFromOffTheMeshFromCutOff) {
    const LevelReachability reach(*mesh, {0, 0, 0});
    ASSERT_TRUE(reach.startOnMesh());
    EXPECT_EQ(reach.Check({3, 0, -3}), Reach::Reached);
    EXPECT_EQ(reach.Check({16, 0, 0}), Reach::OutOfReach);
    EXPECT_EQ(reach.Check({16, 0, 0}, false), Reach::Reached) << "on the mesh is all a patrol point needs";
    EXPECT_EQ(reach.Check({8, 0, 0}), Reach::OffMesh) << "the gap between the floors";
    EXPECT_EQ(reach.Check({0, 5, 0}), Reach::OffMesh) << "high above the floor";
}

TEST_F(LevelReachabilityTest, NothingIsReachedFromAStartOffTheMesh) {
    const LevelReachability reach(*mesh, {8, 0, 0});
    EXPECT_FALSE(reach.startOnMesh());
    EXPECT_EQ(reach.Check({0, 0, 0}), Reach::OutOfReach);
    EXPECT_EQ(reach.Check({8, 0, 8}), Reach::OffMesh);
}

}  // namespace
