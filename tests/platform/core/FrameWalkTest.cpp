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
    // Both lists hold plain pointers that are not owned. The next Update applies them in list
    // order and then empties them, so a request works for one frame.
    std::vector<std::pair<Component*, bool>> switches;
    std::vector<std::pair<GameObject*, bool>> activations;
    std::vector<std::string> makes;  // recorders to make before switching

protected:
    void Update() override {
        // Making comes before switching, so a test can enable an older component after newer ones
        // have already been created in the same walk.
        for (const std::string& label : makes) AddRecorder(engine().CreateObject(label), label);
        makes.clear();
        for (auto [component, enabled] : switches) component->SetEnabled(enabled);
        for (auto [object, active] : activations) object->SetActive(active);
        switches.clear();
        activations.clear();
    }
};
ENGINE_DEFINE_TYPE(Switcher, "Tests.Switcher") {}

// Components with some of the per-frame hooks only: the walks list them for those.
class Ticker : public Component {
    ENGINE_TYPE(Ticker, Component)
public:
    std::string label;

protected:
    void FixedUpdate() override { HookLog().push_back(label + ".FixedUpdate"); }
    void Update() override { HookLog().push_back(label + ".Update"); }
};
ENGINE_DEFINE_TYPE(Ticker, "Tests.Ticker") {}

class LateTicker : public Ticker {
    ENGINE_TYPE(LateTicker, Ticker)

protected:
    void LateUpdate() override { HookLog().push_back(label + ".LateUpdate"); }
};
ENGINE_DEFINE_TYPE(LateTicker, "Tests.LateTicker") {}

class Quiet : public Component {
    ENGINE_TYPE(Quiet, Component)
};
ENGINE_DEFINE_TYPE(Quiet, "Tests.Quiet") {}

// The mask belongs to the type, not the instance, and includes inherited overrides: LateTicker
// overrides LateUpdate alone, but with Ticker's FixedUpdate and Update it has all three hooks.
// Quiet overrides none and gets 0.
TEST(FrameHooksTest, ATypeHasTheHooksItOrItsBasesOverride) {
    EXPECT_EQ(Ticker::StaticType().frameHooks(), unsigned(kFixedUpdateHook | kUpdateHook));
    EXPECT_EQ(LateTicker::StaticType().frameHooks(), unsigned(kEveryFrameHook));
    EXPECT_EQ(Quiet::StaticType().frameHooks(), 0u);
    EXPECT_EQ(Recorder::StaticType().frameHooks(), unsigned(kUpdateHook | kLateUpdateHook));
    EXPECT_EQ(SpecialRecorder::StaticType().frameHooks(), unsigned(kUpdateHook | kLateUpdateHook));
}

class FrameWalkTest : public ::testing::Test {
protected:
    // The hook log is shared by the tests in the process, so entries from an earlier test would
    // otherwise end up in this one's expectations.
    void SetUp() override { HookLog().clear(); }
    Recorder& Make(const std::string& label) { return AddRecorder(engine.CreateObject(label), label); }
    // The leading dot matters: "r.LateUpdate" and "a.FixedUpdate" do not contain ".Update", so
    // they stay out.
    std::vector<std::string> Updates() { return Filter(HookLog(), ".Update"); }
    Engine engine;
};

TEST_F(FrameWalkTest, ComponentSwitchedOnDuringTheWalkRunsThisFrameOnlyIfItComesLater) {
    Recorder& early = Make("early");
    Switcher& switcher = engine.CreateObject("Switcher").AddComponent<Switcher>();
    Recorder& late = Make("late");
    Recorder& gone = Make("gone");
    // A first frame gets the Start hooks over with, so the later frames show the effect of
    // switching alone.
    engine.Step();
    early.SetEnabled(false);
    late.SetEnabled(false);
    // Creation order is early, Switcher, late, gone. When the Switcher updates, the walk has
    // already passed early, which must wait a frame. late is still ahead and runs now, and gone is
    // still ahead and is skipped.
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
    // late is enabled after the two new recorders exist, yet it was created before the walk began.
    // It must join this frame without drawing "made 1" and "made 2" in with it.
    switcher.switches = {{&late, true}};
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Updates(), ElementsAre("late.Update", "last.Update"));
    HookLog().clear();
    engine.Step();
    // The new recorders come last because they were created last; late keeps its old place
    // although it was enabled after they were made.
    EXPECT_THAT(Updates(), ElementsAre("late.Update", "last.Update", "made 1.Update", "made 2.Update"));
}

TEST_F(FrameWalkTest, EachWalkKeepsCreationOrderAmongTheComponentsWithThatHook) {
    // The return type is spelled out to hand back a reference to the component in the engine;
    // plain deduction would return a copy, and disabling that would change nothing.
    auto ticker = [&](const char* label, bool late) -> Ticker& {
        GameObject& object = engine.CreateObject(label);
        Ticker& made = late ? object.AddComponent<LateTicker>() : object.AddComponent<Ticker>();
        made.label = label;
        return made;
    };
    ticker("a", false);
    Make("r");
    engine.CreateObject("quiet").AddComponent<Quiet>();
    Ticker& b = ticker("b", true);
    engine.Step();
    b.SetEnabled(false);
    // A frame passes while b is disabled, so enabling it again has to put it back into walks that
    // have run without it.
    engine.Step();
    b.SetEnabled(true);
    HookLog().clear();
    engine.Step(1.0 / 50);  // a fixed step at least
    const std::vector<std::string> fixed = Filter(HookLog(), ".FixedUpdate");
    ASSERT_FALSE(fixed.empty());
    ASSERT_EQ(fixed.size() % 2, 0u);
    // Time left over from earlier frames may add fixed steps, so their number is left open. Each
    // step must log a and then b, which puts a at even positions and b at odd ones; r has no
    // FixedUpdate.
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(fixed[i], i % 2 ? "b.FixedUpdate" : "a.FixedUpdate");
    EXPECT_THAT(Updates(), ElementsAre("a.Update", "r.Update", "b.Update"));
    // a is a plain Ticker without LateUpdate, so this walk starts at r.
    EXPECT_THAT(Filter(HookLog(), ".LateUpdate"), ElementsAre("r.LateUpdate", "b.LateUpdate"));
}

TEST_F(FrameWalkTest, ObjectActivatedDuringTheWalkJoinsInItsPlace) {
    Switcher& switcher = engine.CreateObject("Switcher").AddComponent<Switcher>();
    Recorder& later = Make("later");
    Make("last");
    engine.Step();
    later.gameObject().SetActive(false);
    // A whole frame runs without the object, so its return is more than a flip off and on between
    // two walks.
    engine.Step();
    switcher.activations = {{&later.gameObject(), true}};
    HookLog().clear();
    engine.Step();
    // The recorder comes back between the Switcher and last, where it was created, not at the end
    // of the walk.
    EXPECT_THAT(Updates(), ElementsAre("later.Update", "last.Update"));
}

TEST_F(FrameWalkTest, LookupsKeepCreationOrderAcrossDeactivationAndReactivation) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Recorder& c = Make("c");
    // Several rounds give leftover or doubled entries a chance to pile up; the exact list checked
    // after the loop would show one that was repeated or out of place.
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
    // Enabled in the reverse of creation order, so the expected Start order can come only from
    // creation order. Both were disabled before their first frame, so Start is still owed to them.
    second.SetEnabled(true);
    first.SetEnabled(true);
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(Filter(HookLog(), ".Start"), ElementsAre("first.Start", "second.Start"));
}

}  // namespace
}  // namespace engine::testing
