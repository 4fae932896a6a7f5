// The order and conditions of component hooks across loading, frames, activation and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Recorders write each hook call as "label.Hook" into a shared log, and the tests compare it with
// exact sequences, usually after clearing what the set-up logged. AddRecorder sets the label after
// adding the component, so creation hooks that run at once appear under "?". Inside LoadScene they
// wait until the build callback has returned and show the real label. Destroy and
// RequestSceneReload only file a request, which a later Step carries out at the end of its frame.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }

    Engine engine;
};

TEST_F(LifecycleTest, SceneLoadRunsCreationAndEnableHooksInSceneOrderBeforeTheFirstFrame) {
    engine.LoadScene([&](Engine& e) {
        GameObject& a = e.CreateObject("A");
        AddRecorder(a, "a1");
        AddRecorder(a, "a2");
        GameObject& b = e.CreateObject("B", &a.transform());
        AddRecorder(b, "b");
        GameObject& hidden = e.CreateObject("Hidden");
        // The inactive object's recorder gets no hooks at all, not even Awake. The disabled
        // recorder on the active object C does get Awake, but neither OnEnable nor frame hooks.
        hidden.SetActive(false);
        AddRecorder(hidden, "hidden");
        AddRecorder(e.CreateObject("C"), "c").SetEnabled(false);
    });
    EXPECT_THAT(HookLog(),
                ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable", "c.Awake"));
    HookLog().clear();
    engine.Step();
    // Each phase runs through all components before the next begins, so no Update comes before the
    // last Start.
    EXPECT_THAT(HookLog(), ElementsAre("a1.Start", "a2.Start", "b.Start", "a1.Update", "a2.Update", "b.Update",
                                       "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectsInactiveAtLoadGetTheirHooksWhenFirstActivated) {
    GameObject* hidden = nullptr;
    engine.LoadScene([&](Engine& e) {
        hidden = &e.CreateObject("Hidden");
        hidden->SetActive(false);
        AddRecorder(*hidden, "h");
    });
    engine.Step();
    EXPECT_TRUE(HookLog().empty());
    // Awake and OnEnable run inside this call; Start waits for the next step.
    hidden->SetActive(true);
    EXPECT_THAT(HookLog(), ElementsAre("h.Awake", "h.OnEnable"));
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(HookLog(), ElementsAre("h.Start", "h.Update", "h.LateUpdate"));
}

// A component made during a frame gets its creation hooks at once and its first-frame hook
// at the start of the next frame; it has no per-frame hook before that.
class Spawner : public Component {
    ENGINE_TYPE(Spawner, Component)
protected:
    void Update() override {
        // Without this guard each frame would make another recorder, and the second step would log
        // more creation hooks.
        if (spawned) return;
        spawned = true;
        auto& made = engine().CreateObject("Made").AddComponent<Recorder>();
        made.label = "made";
    }
    bool spawned = false;
};
ENGINE_DEFINE_TYPE(Spawner, "Tests.Spawner") {}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
    engine.CreateObject("Spawner").AddComponent<Spawner>();
    engine.Step();
    EXPECT_THAT(HookLog(), ElementsAre("?.Awake", "?.OnEnable"));  // labelled after its creation hooks
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(HookLog(), ElementsAre("made.Start", "made.Update", "made.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    GameObject& object = engine.CreateObject("A");
    Recorder& recorder = AddRecorder(object, "r");
    recorder.SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_THAT(HookLog(), ElementsAre("?.Awake", "?.OnEnable", "r.OnDisable"));  // labelled after its creation hooks
    HookLog().clear();
    recorder.SetEnabled(true);
    engine.Step();
    // OnEnable is logged by SetEnabled itself, before the step. Start was still owed, because the
    // recorder was disabled before its first frame.
    EXPECT_THAT(HookLog(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsSubtreeOnceAndReactivationEnablesAgain) {
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child", &parent.transform());
    GameObject& grandchild = engine.CreateObject("Grandchild", &child.transform());
    AddRecorder(parent, "p");
    AddRecorder(grandchild, "g");
    // The grandchild's recorder hears OnDisable here, and that entry is cleared below.
    // Deactivating the parent later must not tell it a second time.
    child.SetActive(false);
    AddRecorder(child, "c");  // added while inactive: no hooks yet
    engine.Step();
    HookLog().clear();

    parent.SetActive(false);
    EXPECT_THAT(HookLog(), ElementsAre("p.OnDisable"));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // activeSelf is the object's own flag and stays true; activeInHierarchy also depends on its
    // ancestors.
    EXPECT_TRUE(grandchild.activeSelf());
    HookLog().clear();

    child.SetActive(true);  // parent still inactive: nothing wakes
    EXPECT_TRUE(HookLog().empty());
    parent.SetActive(true);
    // Hooks run from the parent down. c was added while its object was inactive, so this is its
    // first Awake; p and g are already awake and get OnEnable alone.
    EXPECT_THAT(HookLog(), ElementsAre("p.OnEnable", "c.Awake", "c.OnEnable", "g.OnEnable"));
}

// The routine never finishes by itself, so a count that stops growing means the engine ended it.
// It holds the counter by reference, so the counter must stay alive as long as the routine can
// resume.
Routine TickEachFrame(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// All a deactivated subtree has to undo may sit deep inside it, under objects with nothing to undo:
// an enabled component (it hears OnDisable), or a disabled one running a routine (the routine ends).
TEST_F(LifecycleTest, DeactivationFindsWhatToUndoDeepInAnOtherwiseIdleSubtree) {
    GameObject& quiet = engine.CreateObject("Quiet");
    AddRecorder(quiet, "quiet").SetEnabled(false);
    GameObject& middle = engine.CreateObject("Middle", &quiet.transform());
    AddRecorder(middle, "middle").SetEnabled(false);
    AddRecorder(engine.CreateObject("Deep", &middle.transform()), "deep");
    GameObject& other = engine.CreateObject("Other");
    AddRecorder(other, "other").SetEnabled(false);
    int ticks = 0;
    Recorder& ticking = AddRecorder(engine.CreateObject("Ticking", &other.transform()), "ticking");
    ticking.StartCoroutine(TickEachFrame(ticks));
    // Disabling the component does not end its routine, which leaves an object with no enabled
    // component but still something to undo.
    ticking.SetEnabled(false);
    engine.Step();
    HookLog().clear();

    quiet.SetActive(false);
    other.SetActive(false);
    EXPECT_THAT(HookLog(), ElementsAre("deep.OnDisable"));
    // The count is taken after deactivation, so the check does not depend on how often the routine
    // ran before; two more frames must add nothing.
    const int ticked = ticks;
    engine.RunFrames(2);
    EXPECT_EQ(ticks, ticked) << "deactivation ends the routine of a disabled component";
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    GameObject& parent = engine.CreateObject("Parent");
    AddRecorder(parent, "p");
    AddRecorder(engine.CreateObject("Child", &parent.transform()), "c");
    engine.Step();
    Ref<GameObject> parentRef = parent;
    // This reference is taken to a component on the child, to show that destroying the parent also
    // empties references into its subtree.
    Ref<Recorder> childRecorder = parent.transform().GetChild(0)->gameObject().GetComponent<Recorder>();
    HookLog().clear();

    engine.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    engine.Step();
    // The doomed tree still gets a full frame of updates. Then all OnDisable calls come before the
    // first OnDestroy, parent before child in both passes.
    EXPECT_THAT(HookLog(), ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                       "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    GameObject& object = engine.CreateObject("Doomed");
    Ref<GameObject> ref = object;
    engine.clock().SetTimeScale(0.5f);
    engine.Destroy(object, 1.0f);  // two real seconds at half speed
    // Each frame of 1/30 s adds 1/60 s of game time at half speed. After 59 frames 59/60 s have
    // passed and the object remains; the 60th completes the second.
    engine.RunFrames(59);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = engine.CreateObject("A");
    Recorder& first = AddRecorder(object, "first");
    AddRecorder(object, "second");
    Ref<Recorder> firstRef = first;
    engine.Step();
    HookLog().clear();
    engine.Destroy(first);
    engine.Step();
    EXPECT_FALSE(firstRef);
    // One entry is left, the second recorder, so the object's transform is not counted among its
    // components.
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>()->label, "second");
    EXPECT_EQ(Filter(HookLog(), "OnDestroy"), std::vector<std::string>{"first.OnDestroy"});
}

TEST_F(LifecycleTest, ReferencesToDestroyedThingsStayEmptyWhenTheirSlotsAreReused) {
    Ref<GameObject> old = engine.CreateObject("Old");
    engine.Destroy(*old);
    // The slot is freed when the frame ends. Without this step the old object would still hold it,
    // and the new one would get another slot.
    engine.Step();
    GameObject& fresh = engine.CreateObject("Fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh.id().index, old.handle().index);  // the slot was reused...
    EXPECT_NE(fresh.id(), old.handle());              // ...under a new revision
}

TEST_F(LifecycleTest, SceneReloadDisablesEverythingBeforeDestroyingAndRebuilds) {
    int builds = 0;
    // The engine runs this callback again on reload, so what it captures by reference must outlive
    // the last reload.
    engine.LoadScene([&](Engine& e) {
        ++builds;
        AddRecorder(e.CreateObject("A"), "a");
        AddRecorder(e.CreateObject("B"), "b");
    });
    engine.RunFrames(3);
    const float timeBefore = engine.clock().time();
    HookLog().clear();
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_EQ(builds, 2);
    auto log = HookLog();
    // The frame's own hooks are logged first and the reload comes after them. With two recorders
    // it adds eight entries at the end: four for the teardown, then four for the rebuild.
    std::vector<std::string> teardown(log.end() - 8, log.end() - 4);
    EXPECT_THAT(teardown, ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
    EXPECT_THAT(std::vector<std::string>(log.end() - 4, log.end()),
                ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    EXPECT_EQ(engine.rootObjects().size(), 2u);
    // A reload restarts the time since the level was loaded, while total game time runs on.
    EXPECT_FLOAT_EQ(engine.clock().timeSinceLevelLoad(), 0);
    EXPECT_GT(engine.clock().time(), timeBefore);
}

TEST_F(LifecycleTest, AFailedSecondBuildKeepsTheFirstSceneAndItsTemplatesAndReloadsTheFirst) {
    int firstBuilds = 0;
    Ref<GameObject> prototype;
    engine.LoadScene([&](Engine& e) {
        ++firstBuilds;
        AddRecorder(e.CreateObject("A"), "a");
        prototype = e.CreateTemplateObject("Prototype");
    });
    // The build fails after it has made an object and a template. The exception reaches the
    // caller, and what the failed build made is dropped while the first scene stays.
    EXPECT_THROW(engine.LoadScene([&](Engine& e) {
        e.CreateObject("B");
        e.CreateTemplateObject("Other");
        throw std::runtime_error("bad file");
    }),
                 std::runtime_error);
    EXPECT_EQ(engine.rootObjects().size(), 1u);
    EXPECT_TRUE(prototype);
    // A failed build does not replace the callback used for reloading, so this runs the first one
    // again and leaves a single root, not two.
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_EQ(firstBuilds, 2);
    EXPECT_EQ(engine.rootObjects().size(), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesComponentsOfActiveObjectsEvenWhenDisabled) {
    AddRecorder(engine.CreateObject("A"), "a").SetEnabled(false);
    GameObject& hidden = engine.CreateObject("Hidden");
    AddRecorder(hidden, "hidden");
    hidden.SetActive(false);
    // Disabling a and deactivating the second object have logged OnDisable entries, which are
    // dropped so that the pause is seen alone.
    HookLog().clear();
    engine.SendApplicationPause(true);
    // What counts for a pause is whether the object is active: a hears it although disabled, while
    // the recorder on the inactive object does not.
    EXPECT_THAT(HookLog(), ElementsAre("a.Pause"));
}

TEST_F(LifecycleTest, AFailedBuildLeavesNothingHalfLoaded) {
    EXPECT_THROW(engine.LoadScene([&](Engine& e) {
        AddRecorder(e.CreateObject("A"), "a");
        throw std::runtime_error("bad file");
    }),
                 std::runtime_error);
    EXPECT_TRUE(engine.rootObjects().empty());
    // Creation hooks wait for the build to return, so a build that throws has run none, and its
    // components leave without OnDisable or OnDestroy.
    EXPECT_TRUE(HookLog().empty());
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
