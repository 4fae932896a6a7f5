// Ray casts, sphere casts and overlap spheres against real geometry, with masks and triggers.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace engine::testing {
namespace {

constexpr LayerMask kDefault = LayerMask::DefaultRaycastLayers();
constexpr LayerMask kEverything = LayerMask::Everything();
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

// A corridor along +z: a trigger, a box on "Ignore Raycast", a wall, and a box on layer 8,
// each one unit deep with its near face at z = 2.5, 3.5, 4.5 and 6.5; a floor below them.
class CorridorTest : public PhysicsTest {
protected:
    CorridorTest() {
        Box("Trigger", {0, 0, 3}, {2, 2, 1}, true);
        Box("Hidden", {0, 0, 4}, {2, 2, 1}).gameObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
        Box("Wall", {0, 0, 5}, {2, 2, 1});
        Box("Far", {0, 0, 7}, {2, 2, 1}).gameObject().SetLayer(8);
        Floor("Floor", {0, -1, 0}, 20);
    }
};

struct CastCase {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction query;
    bool globalTriggers;
    float maxDistance;
    const char* expected;  // "" for no hit
    float nearFace;
};

void PrintTo(const CastCase& c, std::ostream* out) { *out << c.name; }

const CastCase kCastCases[] = {
    {"TriggersSeenByDefault", kDefault, kGlobal, true, Physics::kInfinity, "Trigger", 2.5f},
    {"IgnoreSkipsTriggersAndLayerTwo", kDefault, kIgnore, true, Physics::kInfinity, "Wall", 4.5f},
    {"GlobalSwitchOff", kDefault, kGlobal, false, Physics::kInfinity, "Wall", 4.5f},
    {"CollideOverridesGlobal", kDefault, kCollide, false, Physics::kInfinity, "Trigger", 2.5f},
    {"EverythingSeesLayerTwo", kEverything, kIgnore, true, Physics::kInfinity, "Hidden", 3.5f},
    {"OneLayerMask", LayerMask(1u << 8), kGlobal, true, Physics::kInfinity, "Far", 6.5f},
    {"NothingInRange", kDefault, kIgnore, true, 4.4f, "", 0},
    {"EmptyMask", LayerMask(0), kCollide, true, Physics::kInfinity, "", 0},
};

class CastTable : public CorridorTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastTable, RaycastFindsTheClosestAcceptedCollider) {
    const CastCase& c = GetParam();
    Physics::SetQueriesHitTriggers(c.globalTriggers);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.query);
    ASSERT_EQ(found, *c.expected != 0);
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.nearFace, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
}

TEST_P(CastTable, SphereCastFindsTheClosestAcceptedCollider) {
    const CastCase& c = GetParam();
    Physics::SetQueriesHitTriggers(c.globalTriggers);
    RaycastHit hit;
    const bool found =
        Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, c.maxDistance - 0.5f, c.mask, c.query);
    ASSERT_EQ(found, *c.expected != 0);
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.nearFace - 0.5f, 0.01f);  // the centre stops a radius short
    EXPECT_NEAR(hit.point.z, c.nearFace, 0.01f);          // the sphere touches the face
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Masks, CastTable, ::testing::ValuesIn(kCastCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CorridorTest, RayStartingInsideAColliderSkipsIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward(), hit, Physics::kInfinity, kEverything));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // Backwards from inside the wall: the layer-2 box behind it, seen from its far face.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::back(), hit, Physics::kInfinity, kEverything));
    EXPECT_EQ(hit.collider->gameObject().name(), "Hidden");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-3f);
}

TEST_F(CorridorTest, SphereCastSkipsWhatItOverlapsAtTheStart) {
    RaycastHit hit;
    // The sphere's front pokes into the wall; the wall is left out, the box behind it is hit.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 4.2f}, 0.5f, Vector3::forward(), hit, 10, kEverything, kIgnore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit.distance, 6.5f - 4.2f - 0.5f, 0.01f);
    // Resting on the floor mesh and cast along it: the whole floor is left out.
    EXPECT_FALSE(Physics::SphereCast({0, -0.55f, -5}, 0.5f, Vector3::left(), hit, 10, kEverything));
    // Just clear of it, a cast downward meets it.
    ASSERT_TRUE(Physics::SphereCast({0, -0.4f, -5}, 0.5f, Vector3::down(), hit, 10, kEverything));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit.distance, 0.1f, 0.01f);
}

TEST_F(CorridorTest, MeshSurfacesAreTwoSided) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 2, -3}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-3, -4, -3}, Vector3::up(), hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
}

TEST_F(CorridorTest, FarRaysKeepTheirPrecision) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5000}, Vector3::forward(), hit, Physics::kInfinity, kDefault, kIgnore));
    EXPECT_NEAR(hit.distance, 5004.5f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 0));
    EXPECT_FALSE(Physics::Raycast({0, 50, 0}, Vector3::up(), hit));  // leaves the world at once
}

TEST_F(PhysicsTest, RotatedScaledAndOffsetShapesAreWhereTheirObjectsPutThem) {
    // A unit box turned 45 degrees: its corner points at the ray.
    Box("Diamond", {0, 0, 5}, {1, 1, 1}).transform().SetEulerAngles({0, 45, 0});
    // A sphere of radius 0.5 scaled by 3, its centre shifted 1 unit up in local (scaled) space.
    SphereCollider& ball = Sphere("Ball", {10, 0, 5}, 0.5f);
    ball.transform().SetLocalScale({3, 1, 1});
    ball.SetCenter({0, 1, 0});
    // A lying capsule along x, 4 long.
    auto& capsule = Object("Capsule", {20, 0, 5}).AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetHeight(4);
    capsule.SetRadius(0.5f);
    Physics::SyncTransforms();  // placed after their colliders joined the world

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 0.01f);
    ASSERT_TRUE(Physics::Raycast({10, 1, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &ball);
    EXPECT_NEAR(hit.distance, 3.5f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({10, -0.6f, 0}, Vector3::forward(), hit, 20, LayerMask(1u << 0)));
    ASSERT_TRUE(Physics::Raycast({21.9f, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &capsule);
    ASSERT_TRUE(Physics::Raycast({20, 5, 5}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({22.1f, 5, 5}, Vector3::down(), hit));
}

TEST_F(PhysicsTest, OverlapSphereListsEveryTouchingColliderOnceInCreationOrder) {
    Box("Far", {3, 0, 0}, {1, 1, 1});         // near face at 2.5
    Sphere("Inside", {0.5f, 0, 0}, 0.1f);     // wholly inside the query sphere
    Box("Around", {0, 0, 0}, {20, 20, 20});   // the query sphere is inside it
    Sphere("Zone", {-2, 0, 0}, 0.6f, true);   // a trigger reaching to -1.4
    Box("Outside", {0, 3.2f, 0}, {1, 1, 1});  // near face at 2.7, beyond reach
    Floor("Floor", {0, -2.4f, 0}, 5);
    auto& body = Object("Body", {0, 0, -2}).AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& near = body.gameObject().AddComponent<SphereCollider>();
    near.SetRadius(0.2f);
    auto& away = Object("BodyChild", {0, 0, -6}, &body.transform()).AddComponent<SphereCollider>();
    away.SetRadius(0.2f);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (Collider* collider : found) result.push_back(collider->gameObject().name());
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f)),
              (Names{"Far", "Inside", "Around", "Zone", "Floor", "Body"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f, kEverything, kIgnore)),
              (Names{"Far", "Inside", "Around", "Floor", "Body"}));
    body.gameObject().SetLayer(8);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f, LayerMask(1u << 8))), (Names{"Body"}));
    EXPECT_EQ(near.attachedRigidbody(), &body);
    EXPECT_EQ(away.attachedRigidbody(), &body);
}

TEST_F(PhysicsTest, QueriesFollowActivationAndLayersAtOnceAndMovesAtTheNextSync) {
    BoxCollider& wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
    RaycastHit hit;
    auto hits = [&] { return Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100); };
    ASSERT_TRUE(hits());

    wall.gameObject().SetActive(false);
    EXPECT_FALSE(hits());
    wall.gameObject().SetActive(true);
    EXPECT_TRUE(hits());
    wall.SetEnabled(false);
    EXPECT_FALSE(hits());
    wall.SetEnabled(true);

    wall.gameObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
    EXPECT_FALSE(hits());
    wall.gameObject().SetLayer(0);

    wall.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(hits());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // not synced yet
    Physics::SyncTransforms();
    ASSERT_TRUE(hits());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    wall.transform().SetLocalScale({1, 1, 3});
    engine.Step();  // every frame syncs; a new scale rebuilds the shape
    ASSERT_TRUE(hits());
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    wall.SetSize({2, 2, 2});
    ASSERT_TRUE(hits());
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(PhysicsTest, ClosestPointAndBounds) {
    BoxCollider& box = Box("Box", {1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.bounds().max(), Vector3(2, 4, 6));
    const Vector3 closest = box.ClosestPoint({10, 2, 3});
    EXPECT_NEAR(closest.x, 2, 1e-4f);
    EXPECT_NEAR(closest.y, 2, 1e-4f);
    EXPECT_EQ(box.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
    box.gameObject().SetActive(false);
    EXPECT_EQ(box.bounds().size(), Vector3::zero());
}

}  // namespace
}  // namespace engine::testing
