// Baking at scene load and again when the active level's static colliders change.
#include <gtest/gtest.h>

#include <algorithm>

#include "NavTestLevels.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::testing {
namespace {

float LowestZ(const std::vector<Vector3>& corners) {
    float lowest = 1e9f;
    for (Vector3 c : corners) lowest = std::min(lowest, c.z);
    return lowest;
}
float HighestZ(const std::vector<Vector3>& corners) {
    float highest = -1e9f;
    for (Vector3 c : corners) highest = std::max(highest, c.z);
    return highest;
}

// Two level roots, one active at a time: in A the wall leaves a way round at z = -3, in B (the
// same wall turned about) at z = +3. The agent stands outside both.
class NavMeshServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.LoadScene([&](Engine& e) {
            levelA = &e.CreateObject("Level A");
            AddFloor(e, &levelA->transform());
            AddWall(e, &levelA->transform());
            levelB = &e.CreateObject("Level B");
            AddFloor(e, &levelB->transform());
            AddWall(e, &levelB->transform()).transform().SetPosition({0, 1.5f, -3.5f});
            levelB->SetActive(false);
            GameObject& walker = e.CreateObject("Walker");
            walker.transform().SetPosition({-5, 0, 0});
            agent = &walker.AddComponent<NavMeshAgent>();
        });
    }
    NavMeshServer& server() { return engine.Service<NavMeshServer>(); }

    Engine engine;
    GameObject* levelA = nullptr;
    GameObject* levelB = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshServerTest, BakesOnceAtTheStartAndAgainWhenTheActiveLevelChanges) {
    engine.Step();
    EXPECT_EQ(server().bakeCount(), 1u);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_LT(LowestZ(agent->pathCorners()), -3);
    engine.RunFrames(3);
    EXPECT_EQ(server().bakeCount(), 1u);

    levelA->SetActive(false);
    levelB->SetActive(true);
    engine.Step();
    EXPECT_EQ(server().bakeCount(), 2u);
    // The walking agent found its way again on the new mesh, to the same destination.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(HighestZ(agent->pathCorners()), 3);
    EXPECT_NEAR(agent->destination().x, 5, 0.01f);
    const int frames = [&] {
        for (int frame = 1; frame < 600; ++frame) {
            engine.Step();
            if (agent->velocity() == Vector3::zero()) return frame;
        }
        return 600;
    }();
    EXPECT_LT(frames, 600);
    EXPECT_LT(agent->remainingDistance(), 0.01f);
}

// Swaps the levels and sends the agent off in its per-frame hook, as a level hub might.
class LevelSwitcher : public Component {
    ENGINE_TYPE(LevelSwitcher, Component)
public:
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    NavMeshAgent* agent = nullptr;
    bool switchedPathWentLow = false;

protected:
    void Update() override {
        if (!from) return;
        from->SetActive(false);
        to->SetActive(true);
        agent->SetDestination({5, 0, 0});
        switchedPathWentLow = LowestZ(agent->pathCorners()) < -3;
        from = nullptr;
    }
};
ENGINE_DEFINE_TYPE(LevelSwitcher, "NavTest.LevelSwitcher") {}

TEST_F(NavMeshServerTest, ASwitchDuringTheFrameIsBakedBeforeTheAgentsMove) {
    engine.Step();
    auto& switcher = engine.CreateObject("Hub").AddComponent<LevelSwitcher>();
    switcher.agent = agent;
    engine.Step();  // the switcher's first frame
    switcher.from = levelA;
    switcher.to = levelB;
    engine.Step();
    // Planned on the old mesh inside the frame, found again on the new one before walking.
    EXPECT_TRUE(switcher.switchedPathWentLow);
    EXPECT_EQ(server().bakeCount(), 2u);
    EXPECT_GT(HighestZ(agent->pathCorners()), 3);
}

TEST_F(NavMeshServerTest, MovingBodiesTriggersAndCharactersDoNotCauseABake) {
    engine.Step();
    auto addBox = [&](const char* name) -> GameObject& { return AddBlock(engine, name, {3, 0.5f, -6}, {1, 1, 1}); };
    addBox("Bullet").AddComponent<Rigidbody>();
    addBox("Pickup").GetComponent<BoxCollider>()->SetIsTrigger(true);
    addBox("Disabled").GetComponent<BoxCollider>()->SetEnabled(false);
    engine.CreateObject("Character").AddComponent<CapsuleCollider>();
    engine.RunFrames(3);
    EXPECT_EQ(server().bakeCount(), 1u);

    // A kinematic body's colliders are static geometry: a door, say.
    addBox("Door").AddComponent<Rigidbody>().SetIsKinematic(true);
    engine.Step();
    EXPECT_EQ(server().bakeCount(), 2u);
}

// A door (a kinematic body's box) changing how it stands: each change, and its undoing, gives one
// bake; frames in between bake nothing.
struct DoorChange {
    const char* name;
    void (*change)(GameObject& door);
    void (*undo)(GameObject& door);
};

void PrintTo(const DoorChange& change, std::ostream* out) { *out << change.name; }

class NavMeshServerDoorTest : public NavMeshServerTest, public ::testing::WithParamInterface<DoorChange> {};

TEST_P(NavMeshServerDoorTest, EachChangeOfTheStaticSetRebakesOnce) {
    GameObject& door = AddBlock(engine, "Door", {3, 0.5f, -6}, {1, 1, 1});
    door.AddComponent<Rigidbody>().SetIsKinematic(true);
    door.GetComponent<Rigidbody>()->SetUseGravity(false);
    engine.RunFrames(2);
    const uint64_t baked = server().bakeCount();
    GetParam().change(door);
    engine.RunFrames(2);  // a destruction waits for the end of the first
    EXPECT_EQ(server().bakeCount(), baked + 1);
    engine.RunFrames(2);
    EXPECT_EQ(server().bakeCount(), baked + 1);
    if (!GetParam().undo) return;
    GetParam().undo(door);
    engine.RunFrames(2);
    EXPECT_EQ(server().bakeCount(), baked + 2);
}

BoxCollider& BoxOf(GameObject& door) { return *door.GetComponent<BoxCollider>(); }
Rigidbody& BodyOf(GameObject& door) { return *door.GetComponent<Rigidbody>(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, NavMeshServerDoorTest,
    ::testing::Values(
        DoorChange{"Disabled", [](GameObject& d) { BoxOf(d).SetEnabled(false); },
                   [](GameObject& d) { BoxOf(d).SetEnabled(true); }},
        DoorChange{"Deactivated", [](GameObject& d) { d.SetActive(false); }, [](GameObject& d) { d.SetActive(true); }},
        DoorChange{"TurnedTrigger", [](GameObject& d) { BoxOf(d).SetIsTrigger(true); },
                   [](GameObject& d) { BoxOf(d).SetIsTrigger(false); }},
        // Nothing joins or leaves the world: the body itself turns dynamic and back.
        DoorChange{"BodyTurnedDynamic", [](GameObject& d) { BodyOf(d).SetIsKinematic(false); },
                   [](GameObject& d) { BodyOf(d).SetIsKinematic(true); }},
        DoorChange{"ColliderDestroyed", [](GameObject& d) { BoxOf(d).engine().Destroy(BoxOf(d)); }, nullptr}),
    [](const ::testing::TestParamInfo<DoorChange>& change) { return std::string(change.param.name); });

TEST_F(NavMeshServerTest, MeshCollidersAreGroundToo) {
    engine.Step();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // A second floor at x = 30 made of triangles, reached by nothing: a partial path, until the
    // floor is joined to it by a mesh bridge.
    GameObject& far = engine.CreateObject("Far floor");
    far.transform().SetPosition({30, 0, 0});
    far.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
    engine.Step();
    ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    GameObject& bridge = engine.CreateObject("Bridge");
    bridge.AddComponent<MeshCollider>().SetMesh({{9, 0, -1}, {26, 0, -1}, {26, 0, 1}, {9, 0, 1}}, {0, 1, 2, 0, 2, 3});
    engine.Step();
    ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshServerTest, AgentSettingsAreTheServersAndChangingThemRebakes) {
    engine.Step();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    const float narrow = agent->remainingDistance();
    NavMeshBuildSettings wide = server().settings();
    EXPECT_EQ(wide.agentRadius, 0.5f);
    EXPECT_EQ(wide.agentHeight, 2.0f);
    EXPECT_EQ(wide.agentMaxClimb, 0.4f);
    EXPECT_EQ(wide.agentMaxSlope, 45.0f);
    wide.agentRadius = 1.5f;
    server().SetSettings(wide);
    engine.Step();
    EXPECT_EQ(server().bakeCount(), 2u);
    EXPECT_GT(agent->remainingDistance(), narrow + 0.5f);
}

}  // namespace
}  // namespace engine::testing
