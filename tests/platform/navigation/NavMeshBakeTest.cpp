// Baking walkable surfaces from world triangles, and paths over them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "NavTestLevels.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"

namespace engine::testing {
namespace {

// Geometry gathered from loose boxes placed by an engine's transforms.
class NavMeshBakeTest : public ::testing::Test {
protected:
    void Box(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        GameObject& object = engine.CreateObject("Box");
        object.transform().SetPosition(center);
        object.transform().SetRotation(rotation);
        geometry.AddBox(Vector3::zero(), size, object.transform());
    }
    void Floor() { Box({0, -0.1f, 0}, {20, 0.2f, 20}); }
    std::unique_ptr<NavMesh> Bake() { return NavMesh::Bake(geometry, settings); }

    Engine engine;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
};

// How close segment a-b comes to the rectangle [minX, maxX] x [minZ, maxZ] seen from above
// (sampled finely).
float ClosestApproach(Vector3 a, Vector3 b, float minX, float maxX, float minZ, float maxZ) {
    float closest = Mathf::Infinity;
    for (int i = 0; i <= 200; ++i) {
        const Vector3 p = Vector3::Lerp(a, b, i / 200.0f);
        const float dx = std::fmax(0.0f, std::fmax(minX - p.x, p.x - maxX));
        const float dz = std::fmax(0.0f, std::fmax(minZ - p.z, p.z - maxZ));
        closest = std::fmin(closest, std::sqrt(dx * dx + dz * dz));
    }
    return closest;
}

TEST_F(NavMeshBakeTest, PathGoesRoundAWallKeepingTheAgentRadiusClear) {
    Floor();
    Box({0, 1.5f, 3.5f}, {0.4f, 3, 13});
    const auto mesh = Bake();
    ASSERT_FALSE(mesh->empty());
    const NavMeshPath path = mesh->CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.01f);
    // Round the end at z = -3, about a radius away from the wall (the rounded corner of the
    // walkable edge is traced in straight pieces).
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_GT(ClosestApproach(path.corners[i - 1], path.corners[i], -0.2f, 0.2f, -3, 10),
                  settings.agentRadius * 0.7f)
            << "segment " << i;
    }
    // Down to z = -3.5 and back: about 2 * sqrt(5^2 + 3.5^2).
    EXPECT_NEAR(path.length(), 2 * std::sqrt(25 + 3.5f * 3.5f), 0.5f);
}

TEST_F(NavMeshBakeTest, TheInsideOfASolidCrateIsNotWalkableButItsTopIs) {
    Floor();
    Box({0, 1.5f, 0}, {6, 3, 6});
    const auto mesh = Bake();
    // From inside, at floor level, the nearest ground is outside the crate.
    const auto nearest = mesh->SamplePosition({0, 0, 0});
    ASSERT_TRUE(nearest);
    EXPECT_GT(std::fmax(std::fabs(nearest->x), std::fabs(nearest->z)), 3);
    const auto top = mesh->SamplePosition({0, 3.5f, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 3, 0.15f);
    // The top is an island: from the floor it can be seen but not reached.
    EXPECT_EQ(mesh->CalculatePath({-8, 0, 0}, {0, 3, 0}).status, NavMeshPathStatus::Partial);
}

TEST_F(NavMeshBakeTest, ATiltedBoxIsARampNotABlock) {
    Floor();
    // A 20 degree ramp rising toward +z onto a platform 2 high.
    const float rise = 20 * Mathf::Deg2Rad;
    const float length = 2 / std::sin(rise);
    Box({0, 1 - 0.05f, -std::cos(rise) * length / 2}, {3, 0.1f, length}, Quaternion::Euler(-20, 0, 0));
    Box({0, 1, 3}, {3, 2, 6});
    const auto mesh = Bake();
    const NavMeshPath path = mesh->CalculatePath({0, 0, -8}, {0, 2, 4});
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 2, 0.15f);
}

TEST_F(NavMeshBakeTest, StepsUpToTheClimbHeightCanBeWalkedAndTallerOnesCannot) {
    struct Case {
        float stepHeight;
        NavMeshPathStatus expected;
    };
    for (const Case& c : {Case{0.25f, NavMeshPathStatus::Complete}, Case{0.7f, NavMeshPathStatus::Partial}}) {
        geometry = {};
        Floor();
        Box({0, c.stepHeight / 2, 5}, {20, c.stepHeight, 10});  // a raised half of the room
        const auto mesh = Bake();
        EXPECT_EQ(mesh->CalculatePath({0, 0, -5}, {0, c.stepHeight, 5}).status, c.expected) << "step " << c.stepHeight;
    }
}

TEST_F(NavMeshBakeTest, SlopesSteeperThanTheLimitAreNotWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case& c : {Case{30, true}, Case{60, false}}) {
        geometry = {};
        Box({0, 0, 0}, {6, 0.1f, 6}, Quaternion::Euler(c.degrees, 0, 0));
        const auto mesh = Bake();
        EXPECT_EQ(mesh->SamplePosition({0, 0, 0}).has_value(), c.walkable) << c.degrees << " degrees";
    }
}

TEST_F(NavMeshBakeTest, MeshTrianglesAreGroundWhicheverWayTheyWind) {
    GameObject& object = engine.CreateObject("Ground");
    object.transform().SetPosition({100, 0, 0});  // local triangles are moved to world space
    const std::vector<Vector3> corners = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    geometry.AddMesh(corners, {0, 1, 2, 0, 2, 3}, object.transform());  // one half each way round
    geometry.AddMesh(corners, {0, 3, 2}, object.transform());
    const auto mesh = Bake();
    const auto ground = mesh->SamplePosition({100, 0.5f, 0});
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->y, 0, 0.15f);
    EXPECT_EQ(mesh->CalculatePath({96, 0, -4}, {104, 0, 4}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshBakeTest, BadMeshIndicesAreRefusedWithTheReason) {
    GameObject& object = engine.CreateObject("Ground");
    const std::vector<Vector3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_THROW(geometry.AddMesh(corners, {0, 1}, object.transform()), std::invalid_argument);
    try {
        geometry.AddMesh(corners, {0, 1, 3}, object.transform());
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "triangle index 2 is 3, outside the 3 vertices");
    }
    EXPECT_TRUE(geometry.empty());
}

TEST_F(NavMeshBakeTest, PointsOutOfReachGiveAPartialPathAndPointsAwayFromTheMeshNone) {
    Floor();
    Box({40, -0.1f, 0}, {10, 0.2f, 10});  // a separate platform
    const auto mesh = Bake();
    const NavMeshPath partial = mesh->CalculatePath({0, 0, 0}, {40, 0, 0});
    EXPECT_EQ(partial.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // It ends at the edge of the floor nearest the platform, the radius in from the rim.
    EXPECT_NEAR(partial.corners.back().x, 10 - settings.agentRadius, 0.25f);
    EXPECT_EQ(mesh->CalculatePath({0, 0, 0}, {0, 10, 0}).status, NavMeshPathStatus::Invalid);
    EXPECT_EQ(mesh->CalculatePath({0, 0, 30}, {0, 0, 0}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshBakeTest, NothingToWalkOnGivesAnEmptyMeshAndBadSettingsAreRefused) {
    const auto empty = Bake();
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(empty->CalculatePath({0, 0, 0}, {1, 0, 0}).status, NavMeshPathStatus::Invalid);
    EXPECT_FALSE(empty->SamplePosition({0, 0, 0}));
    Floor();
    settings.cellSize = 0;
    EXPECT_THROW(Bake(), std::invalid_argument);
}

TEST_F(NavMeshBakeTest, ABiggerAgentRadiusKeepsFartherFromWalls) {
    Floor();
    Box({0, 1.5f, 3.5f}, {0.4f, 3, 13});
    const float narrow = Bake()->CalculatePath({-5, 0, 0}, {5, 0, 0}).length();
    settings.agentRadius = 1.5f;
    const float wide = Bake()->CalculatePath({-5, 0, 0}, {5, 0, 0}).length();
    EXPECT_GT(wide, narrow + 0.5f);
}

}  // namespace
}  // namespace engine::testing
