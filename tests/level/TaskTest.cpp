// Objective markers and the small level props around them.
#include <gtest/gtest.h>

#include <set>

#include "level/CCTV.h"
#include "level/ClearParticle.h"
#include "level/ComputerTarget.h"
#include "level/LevelRun.h"
#include "level/Task.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Outline.h"
#include "weapons/BulletHandler.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using level_testing::LevelRun;

const Vector3 kItemSpot{10, 0, 0};  // where the fixture places the first level's item

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Load();
        marker().State = state;
    }
    void Begin() {
        run.hub().Started();
        run.Frame();
    }
    Task& marker() { return run.Get<Task>("Levels/Level 00/Item"); }
    void PlayerAt(float distance) {
        const Vector3 item = marker().transform().position();
        run.At("Player").transform().SetPosition(item - Vector3{distance, 0, 0});
    }

    TaskState state = TaskState::Finding;
    LevelRun run;
};

TEST_F(TaskTest, FindingAndKeyMarkersGoToOneOfTheirPlaces) {
    run.Frame();
    EXPECT_EQ(marker().Target.get(), &run.At("Player").transform());
    EXPECT_EQ(marker().transform().position(), kItemSpot);
}

TEST_F(TaskTest, FindingPanelShowsWithinReachAndClosesAtTheEdge) {
    Begin();
    PlayerAt(3.24f);
    run.Frame();
    EXPECT_TRUE(run.Active("Canvas/TaskPanel"));
    PlayerAt(3.25f);
    run.RealSeconds(0.3);  // the panel's closing animation
    EXPECT_FALSE(run.Active("Canvas/TaskPanel"));
}

TEST_F(TaskTest, MarkersWaitForTheStart) {
    PlayerAt(1);
    run.Frames(3);
    EXPECT_FALSE(run.Active("Canvas/TaskPanel"));
    EXPECT_EQ(marker().Distance, 0) << "not measured before the start";
}

class ComputerTaskTest : public TaskTest {
protected:
    ComputerTaskTest() { state = TaskState::Computer; }
    bool offered() { return run.Active("Canvas/TransferPanel"); }
    void ClosePanel() { run.At("Canvas/TransferPanel").SetActive(false); }
    // Frames until the panel is offered again, in seconds of game time; -1 when it is not within `limit`.
    float SecondsUntilOffered(float limit) {
        const float from = run.engine().clock().time();
        while (run.engine().clock().time() - from < limit) {
            run.Frame();
            if (offered()) return run.engine().clock().time() - from;
        }
        return -1;
    }
};

TEST_F(ComputerTaskTest, StaysWhereTheSceneHasIt) {
    const Vector3 placed = marker().transform().position();
    run.Frame();
    EXPECT_EQ(marker().transform().position(), placed);
}

TEST_F(ComputerTaskTest, OfferIsRenewedAfterFiveGameSecondsNear) {
    Begin();
    PlayerAt(2);
    run.Frame();
    ASSERT_TRUE(offered());
    EXPECT_TRUE(marker().IsClosed);
    ClosePanel();
    const float wait = SecondsUntilOffered(6);
    EXPECT_GT(wait, 5.0f);
    EXPECT_LT(wait, 5.0f + 4.0f / 30);  // the renewal frame, then the offer
}

TEST_F(ComputerTaskTest, RenewalStretchesInRealTimeDuringSlowMotion) {
    Begin();
    PlayerAt(2);
    run.Frame();
    ClosePanel();
    run.Get<WeaponHandler>("Player").SetEnabled(false);  // its rule would set normal time again
    run.engine().clock().SetTimeScale(0.05f);
    run.RealSeconds(10);
    EXPECT_FALSE(offered()) << "only half a game second has passed";
    EXPECT_GT(SecondsUntilOffered(5), 0);
}

TEST_F(ComputerTaskTest, WalkingAwayAndBackOffersAtOnce) {
    Begin();
    PlayerAt(2);
    run.Frame();
    ClosePanel();
    PlayerAt(5);
    run.Frame();
    EXPECT_FALSE(marker().IsClosed);
    EXPECT_FALSE(offered()) << "leaving does not touch the panel";
    PlayerAt(2);
    run.Frame();
    EXPECT_TRUE(offered());
}

TEST_F(ComputerTaskTest, StopsOnceTheObjectiveIsDone) {
    Begin();
    run.hub().TaskCollect();
    PlayerAt(2);
    run.Frames(2);
    EXPECT_FALSE(offered());
    EXPECT_EQ(marker().Distance, 2) << "still measured";
}

class KeyTaskTest : public TaskTest {
protected:
    KeyTaskTest() { state = TaskState::Key; }
};

TEST_F(KeyTaskTest, PanelFollowsThePlayerUntilTheKeyIsCollected) {
    Begin();
    PlayerAt(3);
    run.Frame();
    EXPECT_TRUE(run.Active("Canvas/KeyPanel"));
    run.hub().KeyCollect();
    run.Frame();
    EXPECT_FALSE(run.Active("Levels/Level 00/Item")) << "the key marker removes itself";
    run.RealSeconds(1);
    EXPECT_FALSE(run.Active("Canvas/KeyPanel")) << "closed, and not offered again";
}

// ---- props, each in a scene of its own

class PropTest : public ::testing::Test {
protected:
    engine::Engine engine{3};
};

TEST_F(PropTest, ExactlyOneComputerIsTheObjectiveChosenUniformly) {
    std::set<int> chosen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine.random().Seed(seed);
        std::vector<GameObject*> computers;
        std::vector<engine::Ref<GameObject>> targets;
        for (int i = 0; i < 2; ++i) {
            GameObject& computer = engine.CreateObject("Computer");
            computer.AddComponent<Task>().State = TaskState::Computer;
            computer.AddComponent<engine::Outline>();
            computers.push_back(&computer);
            targets.emplace_back(computer);
        }
        GameObject& chooser = engine.CreateTemplateObject("Chooser");
        chooser.AddComponent<ComputerTarget>().Targets = targets;
        auto& picked = *engine.Instantiate(chooser).GetComponent<ComputerTarget>();
        chosen.insert(picked.RandomNo);
        for (int i = 0; i < 2; ++i) {
            const bool objective = i == picked.RandomNo;
            EXPECT_EQ(computers[i]->GetComponent<Task>()->enabled(), objective);
            EXPECT_EQ(computers[i]->GetComponent<engine::Outline>()->enabled(), objective);
        }
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1}));
}

TEST_F(PropTest, ChooserWithoutComputersEnablesNothing) {
    // Computers the chooser does not list, one glowing and one not, and a listed one that is gone.
    std::vector<GameObject*> computers;
    for (bool on : {true, false, false}) {
        GameObject& computer = engine.CreateObject("Computer");
        computer.AddComponent<Task>().SetEnabled(on);
        computer.AddComponent<engine::Outline>().SetEnabled(on);
        computers.push_back(&computer);
    }
    std::vector<engine::Ref<GameObject>> gone{engine::Ref<GameObject>(*computers[2])};
    engine.DestroyImmediate(*computers[2]);
    computers.pop_back();
    for (const auto& targets : {std::vector<engine::Ref<GameObject>>{}, gone}) {
        GameObject& chooser = engine.CreateTemplateObject("Chooser");
        chooser.AddComponent<ComputerTarget>().Targets = targets;
        engine.Instantiate(chooser);
        for (size_t i = 0; i < computers.size(); ++i) {
            const bool on = i == 0;
            EXPECT_EQ(computers[i]->GetComponent<Task>()->enabled(), on) << i;
            EXPECT_EQ(computers[i]->GetComponent<engine::Outline>()->enabled(), on) << i;
        }
    }
}

TEST_F(PropTest, ABulletBreaksACameraOnce) {
    GameObject& broken = engine.CreateTemplateObject("Broken");
    GameObject& camera = engine.CreateObject("Camera");
    camera.transform().SetPosition({0, 2, 0});
    camera.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    camera.AddComponent<CCTV>().CrackOBJ = broken.transform();

    // The player walks into the camera's trigger: nothing happens.
    GameObject& player = engine.CreateObject("Player");
    player.transform().SetPosition({0, 2, -3});
    player.AddComponent<engine::BoxCollider>();
    auto& walker = player.AddComponent<engine::Rigidbody>();
    walker.SetIsKinematic(true);
    for (int frame = 0; frame < 10; ++frame) {
        walker.MovePosition({0, 2, -3 + 0.3f * float(frame + 1)});
        engine.Step();
    }
    ASSERT_TRUE(camera.activeSelf()) << "the player stands in the trigger";
    player.SetActive(false);

    // Two bullets fly through it, one after the other.
    for (float start : {-3.0f, -4.0f}) {
        GameObject& bullet = engine.CreateObject("Bullet");
        bullet.transform().SetPosition({0, 2, start});
        bullet.AddComponent<BulletHandler>();
        bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0, 0, 10});
    }
    engine.RunFrames(30);
    EXPECT_FALSE(camera.activeSelf());
    int cracks = 0;
    for (engine::Transform* root : engine.rootObjects()) {
        if (root->gameObject().name() != "Broken(Clone)") continue;
        ++cracks;
        EXPECT_EQ(root->position(), (Vector3{0, 2, 0}));
    }
    EXPECT_EQ(cracks, 1);
}

TEST_F(PropTest, EffectsRemoveThemselves) {
    struct Lifetime {
        bool ui;
        float seconds;
    };
    for (const Lifetime lifetime : {Lifetime{true, 1.5f}, Lifetime{false, 5}}) {
        GameObject& effect = engine.CreateObject(lifetime.ui ? "UiEffect" : "WorldEffect");
        effect.AddComponent<ClearParticle>().UI = lifetime.ui;
        const engine::Ref<GameObject> alive(effect);
        const float from = engine.clock().time();
        while (alive) {
            engine.Step();
            ASSERT_LT(engine.clock().time() - from, 6.0f);
        }
        EXPECT_NEAR(engine.clock().time() - from, lifetime.seconds, 1.0f / 30 + 1e-4f);
    }
}

}  // namespace
