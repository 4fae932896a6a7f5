// Agents walking over the nav mesh baked from a level's box colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestLevels.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshServer.h"

namespace engine::testing {
namespace {

constexpr Vector3 kStart{-5, 0, 0};
constexpr Vector3 kGoal{5, 0, 0};

float HorizontalDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// How close a point comes to the wall of AddWall, seen from above.
float DistanceToWall(Vector3 p) {
    const float dx = std::fmax(0.0f, std::fabs(p.x) - 0.2f);
    const float dz = std::fmax(0.0f, std::fmax(-3 - p.z, p.z - 10));
    return std::sqrt(dx * dx + dz * dz);
}

// A floor, optionally the wall, and one agent standing at kStart facing +z.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void Load(bool withWall = true) {
        engine.LoadScene([&](Engine& e) {
            GameObject& level = e.CreateObject("Level");
            AddFloor(e, &level.transform());
            if (withWall) AddWall(e, &level.transform());
            GameObject& walker = e.CreateObject("Walker");
            walker.transform().SetPosition(kStart);
            agent = &walker.AddComponent<NavMeshAgent>();
        });
        engine.Step();
    }
    Transform& walker() { return agent->transform(); }
    // Steps until the agent has come to rest (or the frames run out); returns the frames taken.
    int WalkUntilStill(int maxFrames = 600) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Step();
            if (agent->velocity() == Vector3::zero()) return frame;
        }
        return maxFrames;
    }

    Engine engine;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksRoundAWallToItsGoalWithTheRemainingDistanceFalling) {
    Load();
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_FALSE(agent->pathPending());
    const float start = agent->remainingDistance();
    EXPECT_NEAR(start, 2 * std::sqrt(25 + 3.5f * 3.5f), 0.5f);  // round the end of the wall
    float previous = start;
    int frames = 0;
    for (; frames < 600; ++frames) {
        engine.Step();
        const float remaining = agent->remainingDistance();
        ASSERT_LE(remaining, previous + 1e-4f) << "frame " << frames;
        ASSERT_GT(DistanceToWall(walker().position()), 0.3f) << "frame " << frames;
        ASSERT_LE(agent->desiredVelocity().magnitude(), agent->speed + 1e-4f);
        ASSERT_EQ(agent->desiredVelocity().y, 0);
        previous = remaining;
        if (agent->velocity() == Vector3::zero()) break;
    }
    EXPECT_LE(agent->remainingDistance(), 0.5f + 1e-3f);
    EXPECT_GT(agent->remainingDistance(), 0.45f);  // it halts at the stopping distance, not at the goal
    EXPECT_NEAR(HorizontalDistance(walker().position(), kGoal), 0.5f, 0.05f);
    EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
    // No faster than its speed allows, and not much slower.
    const float seconds = frames / 30.0f;
    EXPECT_GE(seconds, (start - 0.5f) / agent->speed);
    EXPECT_LE(seconds, (start - 0.5f) / agent->speed + 1.5f);
}

TEST_F(NavMeshAgentTest, ItsObjectStandsOnTheMeshAndMovingTheObjectMovesTheAgent) {
    Load(false);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(walker().position().y, 0, 0.1f);
    walker().SetPosition({0, 0, 4});  // pushed by something else
    ASSERT_TRUE(agent->SetDestination({0, 0, -4}));
    EXPECT_NEAR(agent->remainingDistance(), 8, 0.05f);
    EXPECT_NEAR(HorizontalDistance(agent->nextPosition(), {0, 0, 4}), 0, 1e-3f);
}

// A destination asked for again finds the way from where the agent now is, over the mesh as it
// now is, and the same way while neither changed.
TEST_F(NavMeshAgentTest, TheSameDestinationAskedAgainFollowsTheAgentAndTheLevel) {
    Load(false);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    const std::vector<Vector3> straight = agent->pathCorners();
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.05f);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_EQ(agent->pathCorners(), straight);

    walker().SetPosition({0, 0, 4});
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_NEAR(agent->remainingDistance(), std::sqrt(25.0f + 16.0f), 0.05f);
    ASSERT_FALSE(agent->pathCorners().empty());
    EXPECT_LT(HorizontalDistance(agent->pathCorners().front(), {0, 0, 4}), 1e-3f);

    walker().SetPosition(kStart);
    AddWall(engine);
    engine.Step();  // the level changed: the mesh is baked again
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_GT(agent->remainingDistance(), 12) << "round the new wall";
    EXPECT_GT(agent->pathCorners().size(), 2u);
}

TEST_F(NavMeshAgentTest, TurnsTowardWhereItGoesAtItsAngularSpeed) {
    struct Case {
        bool updateRotation;
        float degreesAfterOneFrame;
    };
    for (const Case& c : {Case{true, 120.0f / 30}, Case{false, 0}}) {
        Load(false);
        agent->updateRotation = c.updateRotation;
        ASSERT_TRUE(agent->SetDestination({-9, 0, 0}));  // to the left: a quarter turn
        engine.Step();
        EXPECT_NEAR(Quaternion::Angle(walker().rotation(), Quaternion::identity()), c.degreesAfterOneFrame, 0.01f);
        engine.RunFrames(30);
        const float facing = Vector3::Angle(walker().forward(), Vector3::left());
        EXPECT_EQ(facing < 1, c.updateRotation) << "facing off by " << facing;
    }
}

// Frames an agent takes to cross the open floor at a time scale.
int FramesToCross(float timeScale) {
    Engine engine;
    NavMeshAgent* agent = nullptr;
    engine.LoadScene([&](Engine& e) {
        AddFloor(e);
        GameObject& walker = e.CreateObject("Walker");
        walker.transform().SetPosition({-8, 0, 0});
        agent = &walker.AddComponent<NavMeshAgent>();
    });
    engine.clock().SetTimeScale(timeScale);
    engine.Step();
    agent->SetDestination({8, 0, 0});
    for (int frame = 1; frame < 100000; ++frame) {
        engine.Step();
        if (agent->velocity() == Vector3::zero()) return frame;
    }
    return -1;
}

TEST_F(NavMeshAgentTest, AtTimeScaleOneTwentiethItWalksTwentyTimesSlower) {
    const int normal = FramesToCross(1);
    const int slow = FramesToCross(0.05f);
    EXPECT_GT(normal, 100);
    // Within a frame or two of normal time: shorter steps follow the speeding up and braking
    // a little more closely.
    EXPECT_NEAR(slow / 20.0f, normal, 2);
}

TEST_F(NavMeshAgentTest, SlowingTimeMidWalkSlowsItAtOnceWhileItStillWantsFullSpeed) {
    Load(false);
    agent->SetDestination({9, 0, 0});
    engine.RunFrames(30);  // up to speed
    struct Case {
        float timeScale;
        float metresPerRealSecond;
    };
    for (const Case& c : {Case{0.05f, 3.5f * 0.05f}, Case{0, 0}, Case{1, 3.5f}}) {
        engine.clock().SetTimeScale(c.timeScale);
        const float before = walker().position().x;
        engine.RunFrames(30);
        EXPECT_NEAR(walker().position().x - before, c.metresPerRealSecond, 2e-3f) << "time scale " << c.timeScale;
        EXPECT_NEAR(agent->desiredVelocity().magnitude(), agent->speed, 1e-4f);
    }
}

TEST_F(NavMeshAgentTest, WithUpdatePositionOffItWalksWithoutItsObject) {
    Load();
    const Vector3 standing = walker().position();
    agent->SetUpdatePosition(false);
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    const float full = agent->remainingDistance();
    engine.RunFrames(20);
    EXPECT_EQ(walker().position(), standing);
    EXPECT_GT(HorizontalDistance(agent->nextPosition(), standing), 1);
    EXPECT_LT(agent->remainingDistance(), full - 1);
    EXPECT_GT(agent->desiredVelocity().magnitude(), 1);

    // Called back to where its object is, it has the whole way ahead again.
    agent->SetNextPosition(walker().position());
    EXPECT_NEAR(HorizontalDistance(agent->nextPosition(), standing), 0, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), full, 1e-3f);
    EXPECT_EQ(walker().position(), standing);

    // Asked into the wall, it stays on the mesh.
    agent->SetNextPosition({-0.2f, 0, 0});
    EXPECT_GT(DistanceToWall(agent->nextPosition()), 0.3f);

    // Turned back on, the object joins the agent at once.
    agent->SetUpdatePosition(true);
    EXPECT_EQ(walker().position(), agent->nextPosition());
}

// Held at its object every frame while its walk steps it ahead, as a stopped enemy is, it goes
// back and forth between the same two places; it still follows a holder that moves on and a new
// destination.
TEST_F(NavMeshAgentTest, HeldEveryFrameItStillFollowsItsHolderAndItsDestination) {
    Load();
    agent->SetUpdatePosition(false);
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    const float full = agent->remainingDistance();
    auto holdAt = [&](Vector3 point) {
        for (int frame = 0; frame < 30; ++frame) {
            agent->SetNextPosition(point);
            engine.Step();
        }
        agent->SetNextPosition(point);
    };
    holdAt(kStart);
    EXPECT_NEAR(HorizontalDistance(agent->nextPosition(), kStart), 0, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), full, 1e-3f);
    EXPECT_GT(agent->desiredVelocity().magnitude(), 1);

    const Vector3 onward = kStart + Vector3{0, 0, -1};  // toward the way round the wall
    holdAt(onward);
    EXPECT_NEAR(HorizontalDistance(agent->nextPosition(), onward), 0, 1e-3f);
    EXPECT_LT(agent->remainingDistance(), full - 0.3f);

    // Nothing stands between it and a point on its own side of the wall.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_NEAR(agent->remainingDistance(), 6, 0.05f);
    holdAt(onward);
    EXPECT_NEAR(agent->remainingDistance(), 6, 0.05f);
    EXPECT_GT(agent->desiredVelocity().z, 1);
}

TEST_F(NavMeshAgentTest, DestinationsOutOfReachOrOffTheMesh) {
    struct Case {
        const char* what;
        Vector3 destination;
        bool accepted;
        NavMeshPathStatus status;
        Vector3 restsAt;  // where the agent ends up
    };
    const Case cases[] = {
        {"on an island", {40, 0, 0}, true, NavMeshPathStatus::Partial, {9.5f, 0, 0}},
        {"far from any ground", {0, 0, 40}, false, NavMeshPathStatus::Invalid, kStart},
    };
    for (const Case& c : cases) {
        engine.LoadScene([&](Engine& e) {
            AddFloor(e);
            AddFloor(e, nullptr, {50, -0.1f, 0});  // the island, 20 units off
            GameObject& walker = e.CreateObject("Walker");
            walker.transform().SetPosition(kStart);
            agent = &walker.AddComponent<NavMeshAgent>();
        });
        engine.Step();
        ASSERT_TRUE(agent->SetDestination({0, 0, 5}));  // an old path, replaced either way
        EXPECT_EQ(agent->SetDestination(c.destination), c.accepted) << c.what;
        EXPECT_EQ(agent->hasPath(), c.accepted) << c.what;
        EXPECT_EQ(agent->pathStatus(), c.status) << c.what;
        EXPECT_EQ(std::isinf(agent->remainingDistance()), !c.accepted) << c.what;
        WalkUntilStill();
        EXPECT_LT(HorizontalDistance(walker().position(), c.restsAt), 0.3f) << c.what;
        EXPECT_EQ(agent->desiredVelocity(), Vector3::zero()) << c.what;
        if (c.accepted) {
            EXPECT_LT(agent->remainingDistance(), 0.01f) << c.what;
        }
        engine.RequestSceneReload();
        engine.Step();
    }
}

TEST_F(NavMeshAgentTest, WarpResetPathAndDisablingStopTheWalk) {
    Load();
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine.RunFrames(10);
    EXPECT_TRUE(agent->Warp({3, 0, 3}));
    EXPECT_LT(HorizontalDistance(walker().position(), {3, 0, 3}), 1e-3f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_FALSE(agent->Warp({0, 0, 50}));

    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine.RunFrames(5);
    agent->ResetPath();
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    const Vector3 reset = walker().position();
    engine.RunFrames(5);
    EXPECT_EQ(walker().position(), reset);

    ASSERT_TRUE(agent->SetDestination(kGoal));
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination(kGoal));
    EXPECT_FALSE(agent->hasPath());
    engine.RunFrames(5);
    EXPECT_EQ(walker().position(), reset);
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesOnThePathAndResumes) {
    Load(false);
    agent->SetDestination({9, 0, 0});
    engine.RunFrames(30);
    agent->isStopped = true;
    EXPECT_LT(WalkUntilStill(), 20);  // 3.5 / 8 of a second to halt
    EXPECT_TRUE(agent->hasPath());
    const float remaining = agent->remainingDistance();
    agent->isStopped = false;
    engine.RunFrames(10);
    EXPECT_LT(agent->remainingDistance(), remaining - 0.3f);
}

TEST_F(NavMeshAgentTest, CopiesKeepTheirTuning) {
    Load(false);
    GameObject& original = engine.CreateTemplateObject("Runner");
    NavMeshAgent& tuned = original.AddComponent<NavMeshAgent>();
    tuned.speed = 7;
    tuned.angularSpeed = 360;
    tuned.acceleration = 50;
    tuned.stoppingDistance = 1.5f;
    tuned.baseOffset = 1;
    tuned.updateRotation = false;
    tuned.SetUpdatePosition(false);
    auto* copy = Instantiate(original, kStart, Quaternion::identity()).GetComponent<NavMeshAgent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->speed, 7);
    EXPECT_EQ(copy->angularSpeed, 360);
    EXPECT_EQ(copy->acceleration, 50);
    EXPECT_EQ(copy->stoppingDistance, 1.5f);
    EXPECT_EQ(copy->baseOffset, 1);
    EXPECT_FALSE(copy->updateRotation);
    EXPECT_FALSE(copy->updatePosition());
    // The base offset lifts the object above its point on the mesh.
    EXPECT_NEAR(copy->nextPosition().y - 1, 0, 0.1f);
}

}  // namespace
}  // namespace engine::testing
