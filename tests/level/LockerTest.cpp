// Coin stacks and the bonus locker of a key level, on the level-flow scene.
#include <gtest/gtest.h>

#include "level/LevelRun.h"
#include "level/Locker.h"
#include "level/PopupController.h"
#include "level/StackHandler.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/Resources.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

class LockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Save("TotalCoins", 100);
        run.Load();
        BuildLocker();
        run.Frame();
    }
    // A locker placed at one of two spots, holding two stacks, hidden as the level starts.
    void BuildLocker() {
        engine::Engine& engine = run.engine();
        GameObject& object = engine.CreateObject("Locker");
        object.SetActive(false);  // made whole before its creation hook picks a place
        object.AddComponent<engine::Animator>().SetController(
            engine::Resources::Load<engine::AnimatorController>("Locker"));
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        locker = &object.AddComponent<Locker>();
        for (int spot = 0; spot < 2; ++spot) {
            GameObject& place = engine.CreateObject("Spot " + std::to_string(spot));
            place.transform().SetPosition({4.0f + spot, 0, 2});
            locker->Positions.emplace_back(&place.transform());
        }
        locker->Stack01 = &Stack(object, "Stack 1", true);
        locker->Stack02 = &Stack(object, "Stack 2", true);
        run.hub().M_Locker = locker;
        object.SetActive(true);
        object.SetActive(false);
    }
    StackHandler& Stack(GameObject& parent, const std::string& name, bool held) {
        GameObject& made = run.engine().CreateObject(name, &parent.transform());
        StackHandler& stack = made.AddComponent<StackHandler>();
        stack.UIImage = run.hub().UIImage;
        stack.OnHold = held;
        return stack;
    }
    engine::Collider& PlayerBody() {
        GameObject& player = run.At("Player");
        if (auto* body = player.GetComponent<engine::Collider>()) return *body;
        return player.AddComponent<engine::BoxCollider>();
    }
    bool IsOpen() { return locker->GetComponent<engine::Animator>()->GetBool("IsOpen"); }
    bool TaskPanelShown() { return run.Active("Canvas/TaskPanel"); }
    size_t Stacks() { return run.engine().FindObjectsOfType<StackHandler>().size(); }

    LevelRun run;
    Locker* locker = nullptr;
};

TEST_F(LockerTest, TheLockerOpensToThePlayerOnlyOnceTheKeyIsCollected) {
    locker->gameObject().SetActive(true);  // shown without the key: it stays shut
    locker->OnTriggerEnter(PlayerBody());
    run.Frames(3);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(TaskPanelShown());
    run.hub().KeyCollect();
    run.Frame();
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(TaskPanelShown());
}

TEST_F(LockerTest, OnceReachedItStaysOpenAndTheOtherColliderDoesNothing) {
    run.hub().KeyCollect();
    run.Frame();
    EXPECT_FALSE(IsOpen());
    GameObject& stranger = run.engine().CreateObject("Crate");
    locker->OnTriggerEnter(stranger.AddComponent<engine::BoxCollider>());
    run.Frame();
    EXPECT_FALSE(locker->IsDetect);
    locker->OnTriggerEnter(PlayerBody());
    run.Frames(5);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(TaskPanelShown());
}

TEST_F(LockerTest, CompletingTheObjectiveReleasesTheTwoStacksATenthApartFiftyCoinsInAll) {
    run.hub().KeyCollect();
    locker->OnTriggerEnter(PlayerBody());
    run.Frame();
    run.hub().TaskCollect();
    EXPECT_EQ(Stacks(), 2u);
    run.RealSeconds(0.25);
    EXPECT_EQ(Stacks(), 1u);
    run.RealSeconds(0.1);
    EXPECT_EQ(Stacks(), 0u);
    run.RealSeconds(0.2);
    EXPECT_EQ(run.Saved("TotalCoins"), 150);
}

TEST_F(LockerTest, AHiddenLockerReleasesNothing) {
    run.hub().TaskCollect();
    run.RealSeconds(1);
    EXPECT_EQ(run.Saved("TotalCoins"), 100);
}

TEST_F(LockerTest, AFreeStackBecomesAnIconAQuarterSecondOfRealTimeLaterEvenInSlowMotion) {
    GameObject& holder = run.engine().CreateObject("Loose");
    Stack(holder, "Stack", false);
    run.engine().clock().SetTimeScale(0.05f);
    run.RealSeconds(0.2);
    EXPECT_EQ(Stacks(), 1u);
    run.RealSeconds(0.1);
    EXPECT_EQ(Stacks(), 0u);
    run.Frame();
    EXPECT_EQ(run.Saved("TotalCoins"), 125);
}

TEST_F(LockerTest, TheLockerIsMovedToOneOfItsPlaces) {
    const engine::Vector3 at = locker->transform().position();
    EXPECT_TRUE(at == (engine::Vector3{4, 0, 2}) || at == (engine::Vector3{5, 0, 2}));
}

}  // namespace
