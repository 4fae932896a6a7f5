// A sphere cast asked again the same way keeps its answer only while nothing it could meet has
// changed: every change to what it hit, or beside it, shows in the next cast.
#include <cctype>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace engine::testing {
namespace {

// The sphere's centre starts at y = 1 and may travel 1.9, down to y = -0.9. It stops one radius
// above a flat top, so the distance is 1 - 0.3 - top: 0.7 for a top at 0 and 1.3 for one at -0.6.
// Both floors are in reach, so a floor that leaves the path uncovers the deep one.
constexpr Vector3 kFrom{0, 1, 0};
constexpr float kRadius = 0.3f;
constexpr float kReach = 1.9f;

// A floor with its top at 0 under the cast, and a deeper one with its top at -0.6.
struct Floors {
    BoxCollider& floor;
    BoxCollider& deep;
};

// One row of the table: an edit to the scene and the answer the cast must give after it. Where
// hits is null, distance is not looked at.
struct Change {
    const char* name;
    std::function<void(Engine&, Floors&)> make;
    const char* hits;  // null: nothing
    float distance;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class RepeatedSphereCastTest : public PhysicsTest, public ::testing::WithParamInterface<Change> {
protected:
    bool Cast(RaycastHit& hit) {
        // Triggers are ignored and the layer mask is the default one, which is what lets the
        // trigger and layer rows take the floor out of the cast. The arguments stay the same from
        // call to call, so only the scene can change the answer.
        return Physics::SphereCast(kFrom, kRadius, Vector3::down(), hit, kReach, LayerMask::DefaultRaycastLayers(),
                                   QueryTriggerInteraction::Ignore);
    }
};

TEST_P(RepeatedSphereCastTest, SeesTheChangeAtItsNextCast) {
    Floors floors{Box("Floor", {0, -0.5f, 0}, {4, 1, 4}), Box("Deep", {0, -1.1f, 0}, {6, 1, 6})};
    RaycastHit hit;
    // Asks the same question three times, so that an answer which can be kept has been kept before
    // the change is made.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Cast(hit));
        ASSERT_EQ(hit.collider, &floors.floor);
        ASSERT_NEAR(hit.distance, 0.7f, 1e-3f);
    }

    GetParam().make(engine, floors);
    // Moves made through a transform are handed to the physics side here, before the cast that
    // must see them.
    Physics::SyncTransforms();
    const bool met = Cast(hit);
    ASSERT_EQ(met, GetParam().hits != nullptr);
    if (!met) return;
    EXPECT_EQ(hit.collider->gameObject().name(), GetParam().hits);
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
    // Matters most for the row that puts the floor on a body: collider and distance stay as they
    // were, and only the rigidbody in the hit differs.
    EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
}

// Alone under the cast, the floor is its only candidate whatever the broadphase does with it.
TEST_F(RepeatedSphereCastTest, AFloorThatSinksOrTurnsIsMetWhereItIsNow) {
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    RaycastHit hit;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Cast(hit));
    floor.transform().SetPosition({0, -0.7f, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Cast(hit));
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);
    // Repeats the cast at the sunken pose, so the turn is tested against an answer kept after the
    // first move.
    ASSERT_TRUE(Cast(hit));
    floor.transform().SetRotation(Quaternion::Euler(0, 0, 30));
    Physics::SyncTransforms();
    ASSERT_TRUE(Cast(hit));
    // Turning by 30 degrees about z tilts the top's normal from (0, 1, 0) to (-sin 30, cos 30, 0),
    // so x is -0.5.
    EXPECT_NEAR(hit.normal.x, -0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RepeatedSphereCastTest,
    ::testing::Values(
        Change{"nothing", [](Engine&, Floors&) {}, "Floor", 0.7f},
        Change{"the floor sinks", [](Engine&, Floors& f) { f.floor.transform().SetPosition({0, -0.7f, 0}); },
               "Floor", 0.9f},
        Change{"the floor grows thicker", [](Engine&, Floors& f) { f.floor.SetSize({4, 1.4f, 4}); }, "Floor",
               0.5f},
        Change{"the floor's centre moves aside",
               [](Engine&, Floors& f) { f.floor.SetCenter({3, 0, 0}); }, "Deep", 1.3f},
        Change{"the floor turns over its edge",
               [](Engine&, Floors& f) {
                   // Upright, the box is 1 wide and 4 high, covering x from 1.9 to 2.9. The sphere
                   // reaches only x = 0.3 and passes it.
                   f.floor.transform().SetPosition({2.4f, -0.5f, 0});
                   f.floor.transform().SetRotation(Quaternion::Euler(0, 0, 90));
               },
               "Deep", 1.3f},
        Change{"the floor becomes a trigger", [](Engine&, Floors& f) { f.floor.SetIsTrigger(true); }, "Deep",
               1.3f},
        Change{"the floor moves to a layer the cast ignores",
               [](Engine&, Floors& f) { f.floor.gameObject().SetLayer(LayerMask::kIgnoreRaycastLayer); }, "Deep",
               1.3f},
        Change{"the floor goes inactive", [](Engine&, Floors& f) { f.floor.gameObject().SetActive(false); },
               "Deep", 1.3f},
        Change{"both floors go", [](Engine&, Floors& f) {
                   f.floor.SetEnabled(false);
                   f.deep.SetEnabled(false);
               },
               nullptr, 0},
        Change{"the floor is put on a body",
               [](Engine&, Floors& f) { f.floor.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true); },
               "Floor", 0.7f},
        Change{"a crate comes between",
               [](Engine& engine, Floors&) {
                   auto& crate = engine.CreateObject("Crate").AddComponent<BoxCollider>();
                   // The crate's top is at 0.15 + 0.15 = 0.3, so the distance is 1 - 0.3 - 0.3 =
                   // 0.4.
                   crate.SetSize({1, 0.3f, 1});
                   crate.transform().SetPosition({0, 0.15f, 0});
               },
               "Crate", 0.4f}),
    [](const ::testing::TestParamInfo<Change>& param) {
        std::string name = param.param.name;
        // Test names may not hold spaces or apostrophes, so "the floor's centre" becomes
        // "the_floor_s_centre". The cast to unsigned char is needed because isalnum is undefined
        // for negative values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace engine::testing
