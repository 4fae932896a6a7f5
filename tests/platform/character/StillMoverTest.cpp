// A mover standing still keeps getting the same answer only while nothing it could meet has
// changed: every change around it or to it is seen at its next move.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "CharacterWorld.h"
#include "platform/physics/Physics.h"

namespace engine::testing {
namespace {

constexpr int kPadLayer = 3;
// Every move presses down, as gravity does: the same move before and after the change.
constexpr Vector3 kPress{0, -0.1f, 0};

// A mover standing on a pad 1 unit above the floor, beside a wall, after enough still moves
// that the latest ones came out the same.
struct StandingOnAPad {
    CharacterWorld world;
    BoxCollider& pad = world.Box("Pad", {0, 0.5f, 0}, {3, 1, 3});
    BoxCollider& wall = world.Box("Wall", {1.2f, 2, 0}, {0.2f, 2, 3});
    CharacterController& mover = world.Mover({0, 1, 0});

    StandingOnAPad() {
        pad.gameObject().SetLayer(kPadLayer);
        Physics::IgnoreLayerCollision(0, kPadLayer + 1, true);
        for (int i = 0; i < 10; ++i) mover.Move(kPress);
    }
    ~StandingOnAPad() {
        Physics::IgnoreLayerCollision(0, kPadLayer, false);
        Physics::IgnoreLayerCollision(0, kPadLayer + 1, false);
    }
};

struct Change {
    const char* name;
    std::function<void(StandingOnAPad&)> make;
    bool falls;        // off the pad, toward the floor
    bool pushedAside;  // away from where it stood
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class StillMoverTest : public ::testing::TestWithParam<Change> {};

TEST_P(StillMoverTest, SeesTheChangeAtItsNextMove) {
    StandingOnAPad scene;
    const Vector3 stood = scene.mover.transform().position();
    ASSERT_NEAR(stood.y, 1, 0.01f);
    ASSERT_TRUE(scene.mover.isGrounded());

    GetParam().make(scene);
    scene.world.engine.Step();  // moved colliders reach the physics world with the frame
    for (int i = 0; i < 20; ++i) scene.mover.Move(kPress);
    const Vector3 now = scene.mover.transform().position();
    EXPECT_EQ(now.y < 0.5f, GetParam().falls) << now.y;
    EXPECT_EQ(std::fabs(now.x - stood.x) > 0.05f, GetParam().pushedAside) << now.x;
}

// What was far off when the mover came to rest is met once it comes near, and what was near
// and went away is no longer.
TEST(StillMoverNeighbours, AFarCrateThatSlidesInAndAWallTakenAwayAreSeen) {
    StandingOnAPad scene;
    BoxCollider& crate = scene.world.Box("Crate", {-8, 1.5f, 0}, {0.6f, 1, 1});
    scene.world.engine.Step();
    for (int i = 0; i < 5; ++i) scene.mover.Move(kPress);
    const float stoodX = scene.mover.transform().position().x;

    crate.transform().SetPosition({-0.6f, 1.5f, 0});
    scene.world.engine.Step();
    for (int i = 0; i < 5; ++i) scene.mover.Move(kPress);
    const float pushedX = scene.mover.transform().position().x;
    EXPECT_GT(pushedX - stoodX, 0.05f);

    crate.transform().SetPosition({-8, 1.5f, 0});
    scene.wall.SetEnabled(false);
    scene.world.engine.Step();
    scene.mover.Move({0.5f, -0.1f, 0});  // would be stopped by the wall
    EXPECT_GT(scene.mover.transform().position().x, pushedX + 0.4f);
}

// Put back above the pad before every move, as what steers a mover may do each frame, the mover
// settles the same way each time until the pad sinks.
TEST(StillMoverNeighbours, AMoverPutBackEachStepFollowsThePadWhenItSinks) {
    StandingOnAPad scene;
    auto settle = [&] {
        scene.mover.transform().SetPosition({0, 1.05f, 0});
        scene.mover.Move(kPress);
        return scene.mover.transform().position().y;
    };
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(settle(), 1, 0.01f);
    scene.pad.transform().SetPosition({0, 0.3f, 0});
    scene.world.engine.Step();
    EXPECT_NEAR(settle(), 0.95f, 0.01f);
    EXPECT_NEAR(settle(), 0.95f, 0.01f);
}

// A capsule set off its object's centre swings round when the object turns: the same place and
// motion, but a move that must be worked out again.
TEST(StillMoverNeighbours, TurningSwingsAnOffCentreCapsuleIntoTheWall) {
    CharacterWorld world;
    world.Box("Wall", {1.2f, 1, 0}, {0.2f, 2, 3});
    CharacterController& mover = world.Mover({0, 0, 0});
    mover.SetCenter({-0.7f, mover.center().y, 0});
    for (int i = 0; i < 20; ++i) mover.Move(kPress);
    ASSERT_NEAR(mover.transform().position().x, 0, 1e-4f);
    mover.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    for (int i = 0; i < 5; ++i) mover.Move(kPress);
    EXPECT_LT(mover.transform().position().x, -0.1f);
}

// A mover under a platform that moves off, put back where it stood (in the world), stays there:
// where it is in its parent is worked out anew though its move ends where it ended before.
TEST(StillMoverNeighbours, AMoverPutBackUnderAPlatformThatMovedStaysWherePut) {
    StandingOnAPad scene;
    GameObject& platform = scene.world.engine.CreateObject("Platform");
    scene.mover.transform().SetParent(&platform.transform());
    for (int i = 0; i < 5; ++i) scene.mover.Move(kPress);
    const Vector3 stood = scene.mover.transform().position();

    platform.transform().SetPosition({0.3f, 0, 0});
    scene.mover.transform().SetPosition(stood);
    for (int i = 0; i < 3; ++i) scene.mover.Move(kPress);
    EXPECT_NEAR(scene.mover.transform().position().x, stood.x, 1e-4f);
    EXPECT_NEAR(scene.mover.transform().localPosition().x, stood.x - 0.3f, 1e-4f);
}

// A capsule set lower on its object without the object moving sinks into the pad, and the next
// move pushes the object up out of it.
TEST(StillMoverNeighbours, ACentreSetLowerLiftsTheMover) {
    StandingOnAPad scene;
    const float stood = scene.mover.transform().position().y;
    scene.mover.SetCenter(scene.mover.center() + Vector3(0, -0.3f, 0));
    for (int i = 0; i < 3; ++i) scene.mover.Move(kPress);
    EXPECT_NEAR(scene.mover.transform().position().y, stood + 0.3f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillMoverTest,
    ::testing::Values(
        Change{"nothing", [](StandingOnAPad&) {}, false, false},
        Change{"the pad is switched off", [](StandingOnAPad& s) { s.pad.SetEnabled(false); }, true, false},
        Change{"the pad's object goes inactive", [](StandingOnAPad& s) { s.pad.gameObject().SetActive(false); }, true,
               false},
        Change{"the pad becomes a trigger", [](StandingOnAPad& s) { s.pad.SetIsTrigger(true); }, true, false},
        // Where it is stays as it was: only whether it blocks the mover changes.
        Change{"the pad joins the mover's own objects",
               [](StandingOnAPad& s) { s.pad.transform().SetParent(&s.mover.transform()); }, true, false},
        Change{"the pad moves away", [](StandingOnAPad& s) { s.pad.transform().SetPosition({5, 0.5f, 0}); }, true,
               false},
        Change{"the pad shrinks to a sliver far off",
               [](StandingOnAPad& s) {
                   s.pad.SetSize({0.1f, 1, 0.1f});
                   s.pad.SetCenter({1.4f, 0, 1.4f});
               },
               true, false},
        Change{"the mover's layer stops meeting the pad's",
               [](StandingOnAPad&) { Physics::IgnoreLayerCollision(0, kPadLayer, true); }, true, false},
        Change{"the pad's object moves to a layer the mover ignores",
               [](StandingOnAPad& s) { s.pad.gameObject().SetLayer(kPadLayer + 1); },
               true, false},
        Change{"the wall slides into the mover", [](StandingOnAPad& s) { s.wall.transform().SetPosition({0.5f, 2, 0}); },
               false, true},
        Change{"a box appears around its legs",
               [](StandingOnAPad& s) { s.world.Box("Crate", {0.6f, 1.5f, 0}, {0.6f, 1, 1}); }, false, true},
        Change{"the mover grows into the wall", [](StandingOnAPad& s) { s.mover.SetRadius(1.2f); }, false, true},
        Change{"the mover is put elsewhere",
               [](StandingOnAPad& s) { s.mover.transform().SetPosition({-5, 1, 0}); }, true, true}),
    [](const ::testing::TestParamInfo<Change>& param) {
        std::string name = param.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace engine::testing
