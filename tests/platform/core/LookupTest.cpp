// Finding components and objects: by type, on the object, in children, in parents, by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine::testing {

// Leaves a recorder behind as it is destroyed: an object made while a scene goes.
class Bequest : public Component {
    ENGINE_TYPE(Bequest, Component)
protected:
    void OnDestroy() override { AddRecorder(engine::Engine::current().CreateObject("Gift"), "gift"); }
};

ENGINE_DEFINE_TYPE(Bequest, "Tests.Bequest") {}

// A component of the same size as a Recorder, so that it takes the memory a freed Recorder left.
class Impostor : public Component {
    ENGINE_TYPE(Impostor, Component)
    char padding[sizeof(Recorder) - sizeof(Component)] = {};
};

ENGINE_DEFINE_TYPE(Impostor, "Tests.Impostor") {}

namespace {

class LookupTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(LookupTest, TypeLookupsSeeActiveObjectsWhetherOrNotTheComponentIsEnabled) {
    GameObject& hidden = engine.CreateObject("Hidden");
    AddRecorder(hidden, "hidden");
    hidden.SetActive(false);
    AddRecorder(engine.CreateObject("Disabled"), "disabled").SetEnabled(false);
    engine.CreateObject("Special").AddComponent<SpecialRecorder>().label = "special";

    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "disabled");
    std::vector<std::string> labels;
    for (Recorder* found : engine.FindObjectsOfType<Recorder>()) labels.push_back(found->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"disabled", "special"}));
    EXPECT_EQ(engine.FindObjectsOfType<SpecialRecorder>().size(), 1u);
    hidden.SetActive(true);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "hidden");
}

TEST_F(LookupTest, TemplatesAreNeverFound) {
    GameObject& prototype = engine.CreateTemplateObject("Prototype");
    AddRecorder(prototype, "template");
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectByName("Prototype"), nullptr);
}

TEST_F(LookupTest, ChildrenLookupChecksTheObjectFirstThenDepthFirst) {
    GameObject& root = engine.CreateObject("Root");
    GameObject& a = engine.CreateObject("A", &root.transform());
    GameObject& a1 = engine.CreateObject("A1", &a.transform());
    GameObject& b = engine.CreateObject("B", &root.transform());
    AddRecorder(b, "b");
    AddRecorder(a1, "a1");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->label, "a1");
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->label, "b");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->label, "a1");
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    AddRecorder(root, "root");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->label, "root");
}

TEST_F(LookupTest, ParentLookupChecksTheObjectThenUpward) {
    GameObject& top = engine.CreateObject("Top");
    GameObject& middle = engine.CreateObject("Middle", &top.transform());
    GameObject& bottom = engine.CreateObject("Bottom", &middle.transform());
    AddRecorder(top, "top");
    EXPECT_EQ(bottom.GetComponentInParent<Recorder>()->label, "top");
    AddRecorder(bottom, "bottom");
    EXPECT_EQ(bottom.GetComponentInParent<Recorder>()->label, "bottom");
    EXPECT_EQ(middle.GetComponentInParent<SpecialRecorder>(), nullptr);
}

TEST_F(LookupTest, NameLookupFindsOnlyActiveObjectsAndFollowsPaths) {
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& panel = engine.CreateObject("Panel", &canvas.transform());
    GameObject& inactive = engine.CreateObject("Panel");
    inactive.SetActive(false);
    EXPECT_EQ(engine.FindObjectByName("Panel"), &panel);
    EXPECT_EQ(engine.FindObjectByName("Canvas/Panel"), &panel);
    EXPECT_EQ(engine.FindObjectByName("Panel/Canvas"), nullptr);
    panel.SetActive(false);
    EXPECT_EQ(engine.FindObjectByName("Panel"), nullptr);
    inactive.SetName("Other");
    inactive.SetActive(true);
    EXPECT_EQ(engine.FindObjectByName("Other"), &inactive);
}

// Namesakes go and come back frame after frame (a reload makes the same names again), in memory
// the ones before them had: the index by name keeps finding only the live, active ones.
TEST_F(LookupTest, NameLookupsFollowNamesakesDestroyedAndMadeAgain) {
    for (int round = 0; round < 4; ++round) {
        GameObject& stack = engine.CreateObject("Stack");
        GameObject& shown = engine.CreateObject("Crate", &stack.transform());
        engine.CreateObject("Crate", &stack.transform()).SetActive(false);
        GameObject& loose = engine.CreateObject("Crate");
        loose.SetActive(round % 2 == 0);
        EXPECT_EQ(engine.FindObjectByName("Crate"), &shown) << round;
        EXPECT_EQ(engine.FindObjectByName("Stack/Crate"), &shown) << round;
        engine.Destroy(shown);
        engine.Step();
        EXPECT_EQ(engine.FindObjectByName("Crate"), round % 2 == 0 ? &loose : nullptr) << round;
        EXPECT_EQ(engine.FindObjectByName("Stack/Crate"), nullptr) << round;
        engine.Destroy(stack);
        engine.Destroy(loose);
        engine.Step();
        EXPECT_EQ(engine.FindObjectByName("Crate"), nullptr) << round;
        EXPECT_EQ(engine.FindObjectByName("Stack"), nullptr) << round;
    }
}

TEST_F(LookupTest, DestroyedComponentsLeaveTheRegistry) {
    GameObject& first = engine.CreateObject("First");
    AddRecorder(first, "first");
    AddRecorder(engine.CreateObject("Second"), "second");
    engine.Destroy(first);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "first");  // until the frame ends
    engine.Step();
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "second");
}

// A lookup list that missed a leaver would still hold it once its memory went to a component of
// another type (the block recycler hands freed blocks out again). Components of one type go
// inactive, two together and one later, and are destroyed; two of another are destroyed while
// active; the lists are read between.
TEST_F(LookupTest, DestroyedComponentsAreNotFoundEvenOnceTheirMemoryIsTakenAgain) {
    static_assert(sizeof(Impostor) == sizeof(Recorder) && sizeof(SpecialRecorder) == sizeof(Recorder));
    GameObject& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<SpecialRecorder>();
    engine.CreateObject("HiddenChild", &hidden.transform()).AddComponent<SpecialRecorder>();
    GameObject& hiddenLater = engine.CreateObject("HiddenLater");
    hiddenLater.AddComponent<SpecialRecorder>();
    GameObject& shown = engine.CreateObject("Shown");
    AddRecorder(shown, "c");
    AddRecorder(engine.CreateObject("ShownChild", &shown.transform()), "d");
    AddRecorder(engine.CreateObject("Kept"), "kept");
    ASSERT_EQ(engine.FindObjectsOfType<Recorder>().size(), 6u);
    ASSERT_EQ(engine.FindObjectsOfType<SpecialRecorder>().size(), 3u);
    hidden.SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<SpecialRecorder>().size(), 1u);
    hiddenLater.SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 3u);
    EXPECT_EQ(engine.FindObjectsOfType<SpecialRecorder>().size(), 0u);
    for (GameObject* doomed : {&hidden, &hiddenLater, &shown}) engine.Destroy(*doomed);
    engine.Step();
    for (int i = 0; i < 5; ++i) engine.CreateObject("Impostor").AddComponent<Impostor>();
    std::vector<std::string> owners;
    for (Recorder* found : engine.FindObjectsOfType<Recorder>()) owners.push_back(found->gameObject().name());
    EXPECT_EQ(owners, std::vector<std::string>{"Kept"});
    EXPECT_EQ(engine.FindObjectsOfType<SpecialRecorder>().size(), 0u);
    EXPECT_EQ(engine.FindObjectsOfType<Impostor>().size(), 5u);
}

// A reload empties the lookups of the old scene at once; what a teardown hook makes stays found.
TEST_F(LookupTest, AReloadLeavesTheNewSceneAndWhatItsTeardownMadeFound) {
    int builds = 0;
    engine.LoadScene([&](Engine& e) {
        GameObject& holder = e.CreateObject("Holder");
        AddRecorder(holder, "scene " + std::to_string(++builds));
        if (builds == 1) holder.AddComponent<Bequest>();
        AddRecorder(e.CreateObject("Hidden"), "hidden").gameObject().SetActive(false);
    });
    engine.RequestSceneReload();
    engine.Step();
    std::vector<std::string> labels;
    for (Recorder* found : engine.FindObjectsOfType<Recorder>()) labels.push_back(found->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"gift", "scene 2"}));
    EXPECT_EQ(engine.FindObjectsOfType<Bequest>().size(), 0u);
}

}  // namespace
}  // namespace engine::testing
