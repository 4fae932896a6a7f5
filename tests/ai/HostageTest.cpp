// Hostages: the caged release, the free-standing run to safety, and facing the camera.
#include <gtest/gtest.h>

#include <string>

#include "EnemyWorld.h"
#include "platform/rendering/Camera.h"

namespace {

using namespace ai_testing;

// Places hostages in an EnemyWorld and follows the two ways they get free. A caged one is released
// when the player is near and no enemy lives, and that release completes the objective; an uncaged
// one waits for the objective and then runs to its spot. MakeHostage builds the parts, the tests
// start the level and step frames, and the results are read from the hostage's flags, its position
// and the animators' bool parameters.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// Plain pointers to components that belong to the world's engine, valid only while that world
// lives. The cage stays null for a hostage without one.
struct HostageParts {
    Hostage* hostage = nullptr;
    engine::Animator* body = nullptr;
    engine::Animator* cage = nullptr;
};

HostageParts MakeHostage(EnemyWorld& world, Vector3 position, bool caged, Vector3 safeSpot = {10, 0, 10}) {
    GameObject& object = world.engine.CreateObject("Hostage");
    object.transform().SetPosition(position);
    object.AddComponent<engine::NavMeshAgent>();
    object.AddComponent<HostageInput>();
    HostageParts parts;
    GameObject& model = world.engine.CreateObject("Model", &object.transform());
    // The body's animator sits on a child and is never handed to the hostage, which finds it by
    // itself; the cage's animator, a separate object, is assigned explicitly.
    parts.body = &world.AnimatorWith(model, {"IsRunning", "IsIdle"});
    parts.hostage = &object.AddComponent<Hostage>();
    parts.hostage->Cage = caged;
    GameObject& spot = world.engine.CreateObject("Safe spot");
    spot.transform().SetPosition(safeSpot);
    parts.hostage->Target = &spot.transform();
    if (caged) {
        parts.cage = &world.AnimatorWith(world.engine.CreateObject("Cage"), {"IsOpen"});
        parts.hostage->CageAnimator = parts.cage;
    }
    return parts;
}

struct CageCase {
    const char* name;
    float distance;
    bool released;
};

void PrintTo(const CageCase& c, std::ostream* out) { *out << c.name; }

class CageReleaseTest : public ::testing::TestWithParam<CageCase> {};

TEST_P(CageReleaseTest, OpensOnlyWhenThePlayerIsStrictlyWithinSevenUnits) {
    EnemyWorld world;
    // The player stands at the origin, so z is the distance between them. There are no enemies in
    // this world, which leaves distance as the only condition.
    HostageParts parts = MakeHostage(world, {0, 0, GetParam().distance}, true);
    world.Start();
    world.Frames(1);
    EXPECT_EQ(parts.hostage->IsFree, GetParam().released);
    EXPECT_EQ(parts.hostage->CageFree, GetParam().released);
    EXPECT_EQ(parts.cage->GetBool("IsOpen"), GetParam().released);
    EXPECT_EQ(world.hub->TaskCompleted, GetParam().released) << "the release completes the objective";
}

// Exactly 7 must stay shut and 6.99 must open, which pins the comparison as strict.
INSTANTIATE_TEST_SUITE_P(Distances, CageReleaseTest,
                         ::testing::Values(CageCase{"SevenUnits", 7.0f, false}, CageCase{"JustInside", 6.99f, true},
                                           CageCase{"FarAway", 20.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HostageTest, ACageStaysShutWhileAnyEnemyLivesHoweverCloseThePlayerStands) {
    EnemyWorld world;
    world.Point({0, 0, 30});
    // At 30 units the enemy is beyond its view radius of 20 and already on its patrol point, so it
    // keeps out of the way while still counting as alive.
    AIController& enemy = world.Enemy("Enemy", {0, 0, 30});
    HostageParts parts = MakeHostage(world, {0, 0, 1}, true);
    world.Start();
    world.Frames(10);
    EXPECT_FALSE(parts.hostage->IsFree);
    enemy.Die({0, 0, 1});
    world.Frames(1);
    EXPECT_TRUE(parts.hostage->IsFree);
    world.Frames(1);
    EXPECT_TRUE(parts.body->GetBool("IsRunning")) << "runs from the next frame";
}

TEST(HostageTest, AFreeHostageRunsOnceTheObjectiveIsDoneThenFacesTheCamera) {
    EnemyWorld world;
    world.Point({0, 0, 30});
    // Stays alive throughout, to show that an uncaged hostage does not wait for the enemies to
    // die.
    world.Enemy("Enemy", {0, 0, 30});
    GameObject& lens = world.engine.CreateObject("Main Camera");
    lens.SetTag("MainCamera");
    lens.AddComponent<engine::Camera>();
    lens.transform().SetPosition({-5, 1.6f, 0});
    HostageParts parts = MakeHostage(world, {5, 0, 0}, false, {5, 0, 12});
    world.Start();
    world.RealSeconds(1);
    EXPECT_FALSE(parts.hostage->IsFree);
    // The level has run for a second with the objective still open, so the hostage must not have
    // moved.
    EXPECT_EQ(Flat(parts.hostage->transform().position(), {5, 0, 0}), 0.0f);

    world.hub->TaskCollect();
    world.Frames(3);
    EXPECT_TRUE(parts.hostage->IsFree) << "enemies or not";
    EXPECT_TRUE(parts.body->GetBool("IsRunning"));
    EXPECT_GT(parts.hostage->GetComponent<HostageInput>()->MoveDirection.z, 0.0f);

    world.RealSeconds(8);
    // The agent halts near its spot and not on it, hence the wide margin.
    EXPECT_LT(Vector3::Distance(parts.hostage->transform().position(), {5, 0, 12}), 2.5f);
    EXPECT_FALSE(parts.body->GetBool("IsRunning"));
    EXPECT_TRUE(parts.body->GetBool("IsIdle"));
    Vector3 toCamera = lens.transform().position() - parts.hostage->transform().position();
    // The hostage turns only around the vertical axis, so the camera's height of 1.6 is taken out
    // before the angles are compared.
    toCamera.y = 0;
    EXPECT_LT(Vector3::Angle(parts.hostage->transform().forward(), toCamera), 2.0f);

    const engine::Quaternion facing = parts.hostage->transform().rotation();
    // With the height removed, the direction to this camera has no length, so there is nothing to
    // turn toward.
    lens.transform().SetPosition(parts.hostage->transform().position() + Vector3{0, 7.5f, 0});
    world.RealSeconds(1);
    EXPECT_LT(engine::Quaternion::Angle(parts.hostage->transform().rotation(), facing), 0.5f)
        << "a camera straight above gives no heading: it keeps its own";
}

TEST(HostageTest, FreedWithoutTheReleaseItStaysWhereItIs) {
    EnemyWorld world;
    HostageParts parts = MakeHostage(world, {5, 0, 0}, false);
    // Set by hand, which skips the release step. CageFree then stays false and the hostage does
    // not run even after the objective is done: IsFree alone is not enough.
    parts.hostage->IsFree = true;
    world.Start();
    world.hub->TaskCollect();
    world.RealSeconds(2);
    EXPECT_EQ(Flat(parts.hostage->transform().position(), {5, 0, 0}), 0.0f);
    EXPECT_FALSE(parts.hostage->CageFree);
}

}  // namespace
