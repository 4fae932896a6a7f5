// The kinematic mover against real geometry: standing, slopes, walls, steps, ceilings, and
// its capsule as a collider that queries, triggers and bodies meet.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "CharacterWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::testing {
namespace {

// Moves a character mover through small worlds of boxes, ramps and round shapes and checks the
// flags returned by Move, where the feet end up and whether the mover is grounded. CharacterWorld
// supplies the floor, the obstacles and Walk, which repeats moves for a given time. Several tests
// begin with a tiny downward Move so that the walk starts grounded. This radius of 0.58 fixes the
// stopping distances: a wall face at z = 2 leaves the feet at 1.42. Contact messages, unlike the
// flags, arrive only when the engine steps.
constexpr float kSkinRadius = 0.5f + 0.08f;  // default radius plus skin width

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterWorld world;
};

TEST_F(CharacterControllerTest, RestingOnTheFloorIsGroundedAndAMoveInTheAirIsNot) {
    CharacterController& standing = world.Mover({0, 0, 0});
    // The floor is at y = 0, so nearly the whole downward move is blocked and only Below is
    // reported.
    EXPECT_EQ(standing.Move({0, -0.05f, 0}), CollisionFlags::Below);
    EXPECT_TRUE(standing.isGrounded());
    EXPECT_NEAR(standing.transform().position().y, 0, 0.01f);

    // Once grounded, even a level move keeps touching the floor.
    standing.Move({0.1f, 0, 0});
    EXPECT_TRUE(standing.isGrounded());
    EXPECT_NEAR(standing.transform().position().x, 0.1f, 1e-4f);

    // Placed at x = 5, well clear of the first mover, so that only the air is around it.
    CharacterController& falling = world.Mover({5, 1, 0});
    EXPECT_EQ(falling.Move({0, -0.05f, 0}), CollisionFlags::None);
    EXPECT_FALSE(falling.isGrounded());
    EXPECT_NEAR(falling.transform().position().y, 0.95f, 1e-4f);
    // The walking velocity is zero, yet the mover must land: Walk adds the falling by itself.
    world.Walk(falling, Vector3::zero(), 1);
    EXPECT_TRUE(falling.isGrounded());
    EXPECT_NEAR(falling.transform().position().y, 0, 0.01f);
}

// A ramp angle and whether the mover is expected to climb it.
struct SlopeCase {
    float degrees;
    bool walkable;
};

void PrintTo(const SlopeCase& c, std::ostream* out) { *out << c.degrees << " degrees, " << (c.walkable ? "walkable" : "too steep"); }

class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpWalkableSlopesAndIsHeldBackBySteepOnes) {
    const SlopeCase slope = GetParam();
    // The z at which the ramp begins to rise from the floor.
    const float toe = 2;
    world.Ramp(slope.degrees, toe);
    CharacterController& mover = world.Mover({0, 0, 0});
    mover.Move({0, -0.01f, 0});
    // Walk writes the greatest height reached here, so a climb followed by a slide back down is
    // noticed too.
    float highest = 0;
    const CollisionFlags seen = world.Walk(mover, {0, 0, 2}, 3, &highest);

    const Vector3 feet = mover.transform().position();
    EXPECT_TRUE(mover.isGrounded());
    if (slope.walkable) {
        // 3 s at 2 m/s would cover 6 m on level ground, so beyond 5 the slope has hardly slowed
        // the mover.
        EXPECT_GT(feet.z, 5);
        // The rounded bottom rests on the slope a little above the surface under its lowest point.
        const float angle = slope.degrees * Mathf::Deg2Rad;
        // Height of the ramp's surface directly under the feet.
        const float surface = (feet.z - toe) * std::tan(angle);
        // A ball of radius r touching a slope has its centre r / cos(angle) above the surface
        // straight below, and its lowest point is r lower. At 30 degrees that leaves a gap of 0.58
        // * 0.155, about 0.09.
        EXPECT_NEAR(feet.y, surface + kSkinRadius * (1 / std::cos(angle) - 1), 0.02f);
    } else {
        // The rounded front meets the steep ramp before the feet reach its toe.
        EXPECT_LT(feet.z, toe);
        EXPECT_LT(highest, 0.05f) << "the mover crept up the slope";
        EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest, ::testing::Values(SlopeCase{30, true}, SlopeCase{60, false}),
                         [](const auto& slopeInfo) {
                             // Whole degrees give names such as "30Degrees", so two angles that
                             // differ only in their fraction would clash.
                             return std::to_string(int(slopeInfo.param.degrees)) + "Degrees";
                         });

TEST_F(CharacterControllerTest, AWallStopsTheMoveIntoItAndTheMoverSlidesAlongIt) {
    world.Box("Wall", {0, 1.5f, 2.5f}, {20, 3, 1});  // near face at z = 2
    CharacterController& mover = world.Mover({0, 0, 0});
    mover.Move({0, -0.01f, 0});
    const float speed = 2;

    // Heads diagonally at the wall, about 1.41 m/s each way. In 2 s the forward part would reach z
    // = 2.83 without the wall.
    world.Walk(mover, Vector3(1, 0, 1).normalized() * speed, 2);
    const Vector3 feet = mover.transform().position();
    EXPECT_NEAR(feet.z, 2 - kSkinRadius, 0.01f);
    // Along the wall it keeps the sideways part of its speed after contact.
    const float sideways = speed / std::sqrt(2.0f);
    // Only the part of the move into the wall is lost, so x still reaches about 2.83.
    EXPECT_NEAR(feet.x, sideways * 2, 0.05f);
    // Pushing again from the resting place must report the side contact once more and gain no
    // ground.
    EXPECT_TRUE(HasFlag(mover.Move(Vector3(0, -0.01f, 0.1f)), CollisionFlags::Sides));
    EXPECT_NEAR(mover.transform().position().z, 2 - kSkinRadius, 0.01f);
}

// A step height and whether the mover is expected to get onto it.
struct StepCase {
    float height;
    bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.height << " high, " << (c.climbs ? "climbed" : "blocks"); }

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
    const StepCase step = GetParam();
    // The step's front face is at z = 1.5.
    world.Step(step.height, 1.5f);
    CharacterController& mover = world.Mover({0, 0, 0});
    mover.Move({0, -0.01f, 0});
    // 4 m of walking, enough to pass well beyond the front edge of a step that can be climbed.
    const CollisionFlags seen = world.Walk(mover, {0, 0, 2}, 2);

    const Vector3 feet = mover.transform().position();
    EXPECT_TRUE(mover.isGrounded());
    if (step.climbs) {
        EXPECT_GT(feet.z, 3);
        EXPECT_NEAR(feet.y, step.height, 0.02f);
    } else {
        // A step that is too high acts as a wall: the feet stop at 1.5 - 0.58 = 0.92 and stay on
        // the floor.
        EXPECT_NEAR(feet.z, 1.5f - kSkinRadius, 0.02f);
        EXPECT_NEAR(feet.y, 0, 0.01f);
        EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTest, ::testing::Values(StepCase{0.25f, true}, StepCase{0.5f, false}),
                         [](const auto& stepInfo) { return std::string(stepInfo.param.climbs ? "Low" : "High"); });

TEST_F(CharacterControllerTest, CrossesAFloorOfManyTrianglesWithoutCatchingOnTheirSeams) {
    // A 20 x 20 grid of unit squares, a little above the box floor.
    const int cells = 20;
    // 21 x 21 corner points, stored row by row along x and centred on the origin.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) vertices.push_back({float(x - cells / 2), 0, float(z - cells / 2)});
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // A row holds cells + 1 points, so adding that many moves one row along z. The cell at
            // x = 2, z = 1 has corner 23 and above 44, giving the triangles 23, 44, 45 and 23, 45,
            // 24.
            const int corner = z * (cells + 1) + x, above = corner + cells + 1;
            // Both triangles have the same winding and share the diagonal from corner to above +
            // 1.
            triangles.insert(triangles.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
        }
    }
    GameObject& ground = world.engine.CreateObject("Tiles");
    // Raised half a metre above the box floor, so a mover that slips through the tiles shows up in
    // the height check.
    ground.transform().SetPosition({0, 0.5f, 0});
    ground.AddComponent<MeshCollider>().SetMesh(vertices, triangles);

    CharacterController& mover = world.Mover({-7, 0.5f, -7});
    mover.Move({0, -0.01f, 0});
    // Equal steps in x and z take the mover along the cells' shared diagonals and over the grid
    // corners, where it is in constant touch with seams. 150 moves of 0.04 cover 6 m, from -7 to
    // -1.
    for (int i = 0; i < 150; ++i) {
        const CollisionFlags flags = mover.Move(Vector3(2, -1, 2) * 0.02f);
        // The flags must be exactly Below: a Sides flag would mean that a seam was taken for a
        // wall.
        ASSERT_EQ(flags, CollisionFlags::Below) << "move " << i;
        ASSERT_NEAR(mover.transform().position().y, 0.5f, 0.01f) << "move " << i;
    }
    EXPECT_NEAR(mover.transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(mover.transform().position().z, -1, 1e-3f);
}

TEST_F(CharacterControllerTest, ARiseUnderACeilingStopsAtItAndReportsAbove) {
    world.Box("Ceiling", {0, 3, 0}, {10, 1, 10});  // underside at y = 2.5
    CharacterController& mover = world.Mover({0, 0, 0});
    // The skin lies below the feet end and above the head, so it counts twice in the space the
    // mover needs.
    const float top = mover.height() + 2 * mover.skinWidth();
    const CollisionFlags flags = mover.Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    // The rise is cut short by the ceiling but has still lifted the mover off the floor.
    EXPECT_FALSE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 2.5f - top, 0.01f);
}

TEST_F(CharacterControllerTest, ItsCapsuleIsFoundByRaysAndOverlapsWhereItsLatestMoveLeftIt) {
    CharacterController& mover = world.Mover({0, 0, 0});
    const float chest = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, chest, -5}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &mover);
    // Measured to the bare radius without the skin: the skin keeps moves at a distance but is not
    // part of what a ray hits.
    EXPECT_NEAR(hit.distance, 5 - mover.radius(), 0.01f);

    mover.Move({3, 0, 0});
    // No engine step runs between the move and this ray, so Move itself must bring the collider up
    // to date for queries.
    ASSERT_TRUE(Physics::Raycast({3, chest, -5}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &mover);
    // The place it left must be empty at once as well.
    EXPECT_FALSE(Physics::Raycast({0, chest, -5}, Vector3::forward(), 10));

    const auto found = Physics::OverlapSphere({3, chest, 0}, 0.1f);
    EXPECT_NE(std::find(found.begin(), found.end(), &mover), found.end());
}

TEST_F(CharacterControllerTest, ADisabledMoverDoesNotMove) {
    CharacterController& mover = world.Mover({0, 0, 0});
    mover.SetEnabled(false);
    EXPECT_EQ(mover.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(mover.transform().position(), Vector3::zero());
}

TEST_F(CharacterControllerTest, AMoverPushedIntoABoxGetsOutBeforeMoving) {
    CharacterController& mover = world.Mover({0, 0, 0});
    world.Box("Crate", {0, 0.5f, 0.8f}, {2, 1, 1});  // overlaps the front of the capsule
    // The request has no z part, so a change in z can come only from being pushed out. The crate's
    // near face is at 0.8 - 0.5 = 0.3, which puts the feet at 0.3 - 0.58 = -0.28.
    mover.Move({-0.01f, -0.01f, 0});
    EXPECT_NEAR(mover.transform().position().z, 0.3f - kSkinRadius, 0.02f);
}

// Spheres and capsules in the way, near it, and clear of it by a hair: what blocks, what it
// slides off and what it walks past.
struct RoundCase {
    const char* name;
    // Mover is a second character, Sphere a ball and Log a capsule lying on its side.
    enum Kind { Mover, Sphere, Log } kind;
    Vector3 at;  // the mover's feet, the sphere's centre, or the log's middle
    float radius;
    float lowest, highest;  // where the 3 m walk along +z ends
    float sideways;         // how far it is pushed off its line, at least
};

void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.name; }

class RoundObstacleTest : public CharacterControllerTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundObstacleTest, BlocksDeflectsOrLetsPassAsItsShapeSays) {
    const RoundCase& c = GetParam();
    if (c.kind == RoundCase::Mover) {
        world.Mover(c.at).SetRadius(c.radius);
    } else {
        GameObject& object = world.engine.CreateObject(c.name);
        object.transform().SetPosition(c.at);
        if (c.kind == RoundCase::Sphere) {
            object.AddComponent<SphereCollider>().SetRadius(c.radius);
        } else {
            // The turn about z lays the capsule's upright axis along x. With a height of 6 it
            // reaches from x = -3 to 3, too wide to slip round.
            object.transform().SetRotation(Quaternion::Euler(0, 0, 90));  // lying across the way
            CapsuleCollider& log = object.AddComponent<CapsuleCollider>();
            log.SetRadius(c.radius);
            log.SetHeight(6);
        }
    }
    CharacterController& mover = world.Mover({0, 0, 0});
    // 1 m/s for 3 s, so a walk that nothing hinders ends at z = 3.
    world.Walk(mover, {0, 0, 1}, 3);
    const Vector3 end = mover.transform().position();
    EXPECT_GE(end.z, c.lowest);
    EXPECT_LE(end.z, c.highest);
    EXPECT_GE(std::fabs(end.x), c.sideways);
    // Not one of the obstacles may leave the mover hanging or perched in the air.
    EXPECT_TRUE(mover.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(
    Round, RoundObstacleTest,
    ::testing::Values(
        // Blocked at the touch of the skins: 2 - 0.58 - 0.5.
        RoundCase{"another mover ahead", RoundCase::Mover, {0, 0, 2}, 0.5f, 0.9f, 0.95f, 0},
        RoundCase{"another mover clear by a hair", RoundCase::Mover, {kSkinRadius + 0.5f + 0.004f, 0, 2}, 0.5f, 2.99f,
                  3.01f, 0},
        RoundCase{"another mover half in the way", RoundCase::Mover, {0.6f, 0, 2}, 0.5f, 2.3f, 2.9f, 0.1f},
        RoundCase{"a ball too tall to step on", RoundCase::Sphere, {0, 0.4f, 2}, 0.4f, 1.0f, 1.05f, 0},
        RoundCase{"a ball above the head and the step", RoundCase::Sphere, {0, 2.9f, 2}, 0.4f, 2.99f, 3.01f, 0},
        // Pushed out forward and to the side before the walk.
        RoundCase{"a ball overlapping the start", RoundCase::Sphere, {0.3f, 0.6f, -0.2f}, 0.3f, 3.1f, 3.4f, 0.01f},
        RoundCase{"a log across the way", RoundCase::Log, {0, 0.45f, 2}, 0.45f, 0.9f, 1.0f, 0}),
    [](const ::testing::TestParamInfo<RoundCase>& param) {
        std::string name = param.param.name;
        // Test names may not contain spaces, so "a log across the way" becomes
        // "a_log_across_the_way". The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(CharacterControllerTest, FallsStraightPastAMoverItTouchesAndLandsOnTheFloor) {
    world.Mover({kSkinRadius + 0.5f, 0, 0});  // skin to skin with the one that falls
    CharacterController& falling = world.Mover({0, 1.5f, 0});
    // With no sideways velocity, the fall alone must carry it down past the other capsule, which
    // may neither hold it up nor push it along x.
    world.Walk(falling, Vector3::zero(), 1.5f);
    EXPECT_TRUE(falling.isGrounded());
    EXPECT_NEAR(falling.transform().position().y, 0, 0.01f);
    EXPECT_NEAR(falling.transform().position().x, 0, 0.01f);
}

// Remembers contact messages on its object.
class ContactCount : public Component {
    ENGINE_TYPE(ContactCount, Component)
public:
    int triggersEntered = 0;
    int triggersExited = 0;
    // Counts the starts of collisions, so a contact that lasts adds just one.
    int collisions = 0;
    void OnTriggerEnter(Collider&) override { ++triggersEntered; }
    void OnTriggerExit(Collider&) override { ++triggersExited; }
    void OnCollisionEnter(const Collision&) override { ++collisions; }
};

ENGINE_DEFINE_TYPE(ContactCount, "Tests.ContactCount") {}

TEST_F(CharacterControllerTest, WalkingThroughATriggerSendsEnterAndExitToBothSides) {
    // The zone spans z from 2.5 to 3.5, right across the mover's path.
    BoxCollider& zone = world.Box("Zone", {0, 1, 3}, {4, 2, 1});
    zone.SetIsTrigger(true);
    ContactCount& zoneLog = zone.gameObject().AddComponent<ContactCount>();
    CharacterController& mover = world.Mover({0, 0, 0});
    ContactCount& moverLog = mover.gameObject().AddComponent<ContactCount>();
    world.engine.Step();

    // The trigger does not block; the physics step after each move reports the overlap.
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.1 make 6 m, so the mover enters the zone and comes out at the far side.
        mover.Move(Vector3(0, -0.01f, 0.1f));
        world.engine.Step();
    }
    EXPECT_GT(mover.transform().position().z, 5);
    // The overlap lasts for many frames, yet entering and leaving must each be reported just once
    // on either side.
    EXPECT_EQ(zoneLog.triggersEntered, 1);
    EXPECT_EQ(zoneLog.triggersExited, 1);
    EXPECT_EQ(moverLog.triggersEntered, 1);
    EXPECT_EQ(moverLog.triggersExited, 1);
}

TEST_F(CharacterControllerTest, AFlyingBodyHitsTheCapsuleAndBothSidesHearTheCollision) {
    CharacterController& mover = world.Mover({0, 0, 0});
    ContactCount& moverLog = mover.gameObject().AddComponent<ContactCount>();
    GameObject& bullet = world.engine.CreateObject("Bullet");
    bullet.transform().SetPosition({0, 1, -3});
    bullet.AddComponent<SphereCollider>().SetRadius(0.05f);
    Rigidbody& body = bullet.AddComponent<Rigidbody>();
    // Without gravity the bullet keeps its height of 1 and meets the middle of the capsule.
    body.SetUseGravity(false);
    // At 60 m/s the bullet covers 2 m in a frame of 1/30 s, while the capsule is only 1 m thick.
    // Checking positions alone could miss it, so the path in between has to be tested.
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body.SetVelocity({0, 0, 60});
    ContactCount& bulletLog = bullet.AddComponent<ContactCount>();

    world.engine.RunFrames(10);
    EXPECT_EQ(moverLog.collisions, 1);
    EXPECT_EQ(bulletLog.collisions, 1);
    // It started at z = -3, so staying below 0 means that it was stopped or thrown back on the
    // near side.
    EXPECT_LT(bullet.transform().position().z, 0) << "the bullet went through the capsule";
    EXPECT_NEAR(mover.transform().position().z, 0, 1e-6f) << "a kinematic mover is not pushed";
}

}  // namespace
}  // namespace engine::testing
