// Operations bound to controls in scene files: loading, located errors, calling and copying.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Switchboard.h"
#include "platform/core/Debug.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A canvas with a start button whose onClick is `calls`, a hidden panel, and a switchboard.
std::string SceneWithButton(const std::string& calls) {
    // The text of `calls` is pasted in unquoted as the value of onClick, so it must be valid JSON
    // but need not be a list. That lets the error cases put a wrong shape there.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Button", "fields": {"onClick": )" +
           calls + R"(}}]},
        {"name": "Panel", "active": false}]},
      {"name": "Game", "components": [{"type": "Switchboard"}]}]})";
}

// Loads scenes through a real file, so that parsing, binding and error locations are tested
// together.
class BoundCallsTest : public ::testing::Test {
protected:
    // Overwrites the same file name on a second load, and adds the scene's objects to the
    // fixture's engine.
    void Load(const std::string& calls) { LoadSceneFile(engine, folder.Write("scene.json", SceneWithButton(calls))); }
    // Dereferences without a check, so call it only after a load that succeeded. The name is a
    // path from the root object down.
    Button& StartButton() { return *engine.FindObjectByName("Canvas/Start")->GetComponent<Button>(); }
    Switchboard& Game() { return *engine.FindObjectOfType<Switchboard>(); }

    // Declared before the engine and so destroyed after it, which keeps the folder in place for
    // the engine's whole life.
    TempFolder folder;
    Engine engine;
};

TEST_F(BoundCallsTest, AClickRunsTheBoundCallsInOrderWithTheirArguments) {
    // The second call uses the full type name and the first the short one, and both must resolve
    // to the same component. The first also leaves out its arguments, which reads back below as an
    // empty list.
    Load(R"([{"target": "Game", "type": "Switchboard", "call": "Started"},
             {"target": "Game", "type": "Tests.Switchboard", "call": "Pick", "args": [3, "tab"]},
             {"target": "Canvas/Panel", "type": "GameObject", "call": "SetActive", "args": [true]}])");
    Button& start = StartButton();
    // Stops the test here if the count is wrong, since the later checks rely on the three
    // bindings.
    ASSERT_EQ(start.onClick().size(), 3u);
    EXPECT_TRUE(Game().calls.empty());  // loading calls nothing
    // Traces read the binding back as it was written, short type names.
    EXPECT_EQ(start.type().FindField("onClick")->save(start), nlohmann::json::parse(R"([
        {"target": "Game", "type": "Switchboard", "call": "Started", "args": []},
        {"target": "Game", "type": "Switchboard", "call": "Pick", "args": [3, "tab"]},
        {"target": "Canvas/Panel", "type": "GameObject", "call": "SetActive", "args": [true]}])"));

    start.Click();
    EXPECT_THAT(Game().calls, ElementsAre("Started", "Pick 3 tab"));
    EXPECT_TRUE(engine.FindObjectByName("Canvas/Panel"));

    // Not interactable, disabled, or on an inactive object: the button does nothing.
    Game().calls.clear();
    // Each blocking state is tried alone and undone before the next, so one cannot hide a failure
    // of another.
    start.SetInteractable(false);
    start.Click();
    start.SetInteractable(true);
    start.SetEnabled(false);
    start.Click();
    start.SetEnabled(true);
    start.gameObject().SetActive(false);
    start.Click();
    EXPECT_TRUE(Game().calls.empty());
    // The button's own click is an operation, so a simulator or another control can press it.
    start.gameObject().SetActive(true);
    // Looked up by name and given a JSON argument list, as a binding in a file would be. The log
    // was empty before, so the two entries come from this one press.
    start.type().FindInvocation("Click")->call(start, nlohmann::json::array());
    EXPECT_THAT(Game().calls, ElementsAre("Started", "Pick 3 tab"));
}

// A bad binding must stop the whole load with an error that leads to the exact entry. The cases
// cover the shape of the list, the type, the operation, the arguments, the target and the keys.
TEST_F(BoundCallsTest, BadBindingsAreOneErrorNamingTheFileObjectAndField) {
    struct Case {
        const char* calls;
        const char* message;
    };
    // The number in brackets is the entry's position counted from 0, so the case with a valid
    // first call and a broken second one reports [1]. Missing args count as no arguments, which is
    // why Pick without them reports 0 given. The text "value" in place of a list asks for the
    // control's value, which a button does not have.
    const Case cases[] = {
        {R"({"target": "Game"})", "Button.onClick: expected a list of calls"},
        {R"([{"target": "Game", "type": "Nope", "call": "Started"}])",
         R"(Button.onClick[0].type: unknown component type "Nope")"},
        {R"([{"target": "Game", "type": "Material", "call": "Started"}])",
         "Button.onClick[0].type: Material is not a component type"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Startd"}])",
         R"(Button.onClick[0].call: Switchboard has no operation "Startd")"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Pick", "args": [3]}])",
         "Button.onClick[0].args: Switchboard.Pick takes 2 arguments, 1 given"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Pick"}])",
         "Button.onClick[0].args: Switchboard.Pick takes 2 arguments, 0 given"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Started", "args": "value"}])",
         R"(Button.onClick[0].args: "value" passes the control's value, but it has none)"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Started", "args": {"x": 1}}])",
         "Button.onClick[0].args: expected a list of arguments"},
        {R"([{"target": "Nowhere", "type": "Switchboard", "call": "Started"}])",
         R"(Button.onClick[0].target: no object at "Nowhere")"},
        {R"([{"target": "Canvas", "type": "Switchboard", "call": "Started"}])",
         R"(Button.onClick[0].target: "Canvas" has no Switchboard component)"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Started", "arg": []}])",
         "Button.onClick[0].arg: unknown key (a call has target, type, call, args)"},
        {R"([{"target": "Game", "type": "Switchboard", "call": "Started"}, {"target": "Game", "call": "Started"}])",
         R"(Button.onClick[1]: a call needs "target", "type" and "call")"},
        {R"([{"target": "Canvas/Panel", "type": "GameObject", "call": "Destroy"}])",
         R"(Button.onClick[0].call: an object's own call can only be "SetActive")"},
        {R"([{"target": "Canvas/Panel", "type": "GameObject", "call": "SetActive", "args": [1]}])",
         "Button.onClick[0].args: SetActive takes true or false"},
    };
    for (const Case& c : cases) {
        const auto file = folder.Write("scene.json", SceneWithButton(c.calls));
        try {
            // Called directly and not through Load because the expected message needs the file's
            // path.
            LoadSceneFile(engine, file);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.calls;
        } catch (const SceneError& error) {
            // The text is built as file, object path, then field and reason, for example the path
            // followed by ": Canvas/Start: Button.onClick: expected a list of calls".
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": Canvas/Start: " + c.message)) << c.calls;
        }
        // The cases share one engine, so objects left by a bad file would also leak into the next
        // case.
        EXPECT_TRUE(engine.rootObjects().empty()) << "nothing of a bad file is loaded";
    }
}

TEST_F(BoundCallsTest, CopiesCallTheirOwnCopyInsideTheTreeAndTheSameTargetOutsideIt) {
    // Stands outside the row, so copies of the row keep calling this same board.
    Switchboard& game = AddSwitchboard(engine, "Game");
    GameObject& row = engine.CreateTemplateObject("Row");
    Switchboard& rowBoard = row.AddComponent<Switchboard>();
    auto& buy = engine.CreateObject("Buy", &row.transform()).AddComponent<Button>();
    // The target sits on the row itself, inside the tree that is copied, so a copy's button must
    // call the copy's board.
    buy.onClick().Add(rowBoard, "Pick", nlohmann::json::array({1, "row"}));
    buy.onClick().Add(game, "Started");
    // Added last, so the row goes inactive after the two other calls have run.
    buy.onClick().AddSetActive(row, false);

    // Two copies are made and one is clicked, which shows that the copies are separate from each
    // other as well as from the template.
    GameObject& first = engine.Instantiate(row);
    GameObject& second = engine.Instantiate(row);
    // Child 0 is the copy of Buy, the row's single child.
    second.transform().GetChild(0)->gameObject().GetComponent<Button>()->Click();
    EXPECT_THAT(second.GetComponent<Switchboard>()->calls, ElementsAre("Pick 1 row"));
    EXPECT_FALSE(second.activeSelf());  // its own copy went inactive, not the template
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(first.GetComponent<Switchboard>()->calls.empty());
    EXPECT_TRUE(rowBoard.calls.empty());
    // One entry, from the one click. The outside target is shared, but the unclicked copy and the
    // template add nothing.
    EXPECT_THAT(game.calls, ElementsAre("Started"));
}

TEST_F(BoundCallsTest, CallsAddedInCodeAreCheckedWhenAddedAndDestroyedTargetsAreSkipped) {
    Switchboard& game = AddSwitchboard(engine, "Game");
    // Used without a control. The float is the value that Invoke hands to calls added with
    // AddPassingValue.
    BoundCalls<float> calls;
    EXPECT_THAT([&] { calls.Add(game, "Nope"); },
                ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("Switchboard has no operation \"Nope\"")));
    EXPECT_THAT(
        [&] { calls.Add(game, "Pick", nlohmann::json::array({1})); },
        ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("Switchboard.Pick takes 2 arguments, 1 given")));
    // Started takes no arguments, so there is nowhere to pass the value and the call is refused
    // when added.
    EXPECT_THROW(calls.AddPassingValue(game, "Started"), std::invalid_argument);
    // A refused call leaves no entry behind.
    EXPECT_EQ(calls.size(), 0u);

    calls.AddPassingValue(game, "SetLevel");
    Switchboard& doomed = AddSwitchboard(engine, "Doomed");
    calls.Add(doomed, "Started");
    engine.Destroy(doomed.gameObject());
    // Destruction is completed by the end of a frame, so the target is gone before the calls are
    // invoked. Do not use `doomed` after this.
    engine.Step();
    // The list still has an entry for the destroyed board. Invoking skips it and gives 0.5 to the
    // remaining call.
    calls.Invoke(0.5f);
    EXPECT_THAT(game.calls, ElementsAre("SetLevel 0.500000"));
}

TEST_F(BoundCallsTest, ACallRefusingItsArgumentsIsReportedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    // The sink is shared by the whole program, so the previous one is kept and put back below.
    Debug::Sink saved = Debug::SetSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    Switchboard& game = AddSwitchboard(engine, "Game");
    auto& slider = engine.CreateObject("Volume").AddComponent<Slider>();
    // Adding it succeeds because the argument count fits. The wrong kind of value shows up when
    // the call runs.
    slider.onValueChanged().AddPassingValue(game, "SetFlag");  // a bool operation given a number
    // Placed after the call that is refused, so its entry in the log proves that the refusal did
    // not end the run.
    slider.onValueChanged().AddPassingValue(game, "SetLevel");
    slider.SetValue(0.25f);
    // Restored before the checks, because a failing ASSERT leaves the function at once and would
    // leave a sink that refers to a dead local list.
    Debug::SetSink(saved);
    EXPECT_THAT(game.calls, ElementsAre("SetLevel 0.250000"));
    // Guards the access to errors[0] on the next line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Switchboard.SetFlag on \"Game\": argument 1 should be true or false"));
}

}  // namespace
}  // namespace engine::testing
