// The frame's walks and the lookups visit only what is running or active, yet in creation order,
// whatever was switched on and off before or during the walk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// On its next update switches the listed components on or off.
class Switcher : public Component {
    ENGINE_TYPE(Switcher, Component)
public:
    std::vector<std::pair<Component*, bool>> switches;
    std::vector<std::pair<GameObject*, bool>> activations;
    std::vector<std::string> makes;  // recorders to make before switching

protected:
    void Update() override {
        for (const std::string& label : makes) AddRecorder(engine().CreateObject(label), label);
        makes.clear();
        for (auto [component, enabled] : switches) component->SetEnabled(enabled);
        for (auto [object, active] : activations) object->SetActive(active);
        switches.clear();
        activations.clear();
    }
};
ENGINE_DEFINE_TYPE(Switcher, "Tests.Switcher") {}

class FrameWalkTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    Recorder& Make(const std::string& label) { return AddRecorder(engine.CreateObject(label), label); }
    std::vector<std::string> Updates() { return Filter(HookLog(), ".Update"); }
    Engine engine;
};

TEST_F(FrameWalkTest, ComponentSwitchedOnDuringTheWalkRunsThisFrameOnlyIfItComesLater) {
    Recorder& early = Make("early");
    Switcher& switcher = engine.CreateObject("Switcher").AddComponent<Switcher>();
    Recorder& late = Make("late");
    Recorder& gone = Make("gone");
    engine.Step();
    early.SetEnabled(false);
    late.SetEnabled(false);
    switcher.switches = {{&early, true}, {&late, true}, {&gone, false}};
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("late.Update"));
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("early.Update", "late.Update"));
}

TEST_F(FrameWalkTest, ComponentsMadeDuringTheWalkWaitWhileOnesSwitchedOnAfterThemJoin) {
    Switcher& switcher = engine.CreateObject("Switcher").AddComponent<Switcher>();
    Recorder& late = Make("late");
    Make("last");
    engine.Step();
    late.SetEnabled(false);
    switcher.makes = {"made 1", "made 2"};
    switcher.switches = {{&late, true}};
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("late.Update", "last.Update"));
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("late.Update", "last.Update", "made 1.Update", "made 2.Update"));
}

TEST_F(FrameWalkTest, ObjectActivatedDuringTheWalkJoinsInItsPlace) {
    Switcher& switcher = engine.CreateObject("Switcher").AddComponent<Switcher>();
    Recorder& later = Make("later");
    Make("last");
    engine.Step();
    later.gameObject().SetActive(false);
    engine.Step();
    switcher.activations = {{&later.gameObject(), true}};
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("later.Update", "last.Update"));
}

TEST_F(FrameWalkTest, LookupsKeepCreationOrderAcrossDeactivationAndReactivation) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Recorder& c = Make("c");
    for (int round = 0; round < 3; ++round) {
        a.gameObject().SetActive(false);
        EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &b);
        b.gameObject().SetActive(false);
        a.gameObject().SetActive(true);  // back before its old entry was dropped
        b.gameObject().SetActive(true);
        engine.Step();
    }
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &a);
    EXPECT_THAT(engine.FindObjectsOfType<Recorder>(), ElementsAre(&a, &b, &c));
    c.SetEnabled(false);
    EXPECT_THAT(engine.FindObjectsOfType<Recorder>(), ElementsAre(&a, &b, &c)) << "disabled components are found";
}

TEST_F(FrameWalkTest, DisabledComponentsWaitingToStartStartInTheirPlaceOnceEnabled) {
    Recorder& first = Make("first");
    first.SetEnabled(false);
    Recorder& second = Make("second");
    second.SetEnabled(false);
    engine.RunFrames(3);
    second.SetEnabled(true);
    first.SetEnabled(true);
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Filter(HookLog(), ".Start"), ElementsAre("first.Start", "second.Start"));
}

}  // namespace
}  // namespace engine::testing
