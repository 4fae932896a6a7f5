// Controllers from resource files: what they hold, how scene files name them, and the located
// errors of bad ones.
#include <gmock/gmock.h>

#include "AnimationTestSupport.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

class ControllerFileTest : public ::testing::Test {
protected:
    // The old root has to be read before SetRoot replaces it. Clearing keeps a controller loaded
    // earlier under the same name, such as "Pistol", from being handed out in place of this test's
    // file.
    void SetUp() override {
        savedRoot = Resources::root();
        Resources::Clear();
        Resources::SetRoot(folder.path() / "resources");
    }
    // Clears once more, so that nothing loaded from this folder is still held under its name when
    // the old root is back.
    void TearDown() override {
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    // Wraps the fields in the type header of a resource file, so a test writes just the part that
    // matters to it. The name may hold folders, as "Weapons/Pistol" does. The returned path is
    // what error texts are compared with.
    std::filesystem::path WriteController(const std::string& name, const std::string& fields) {
        return folder.Write("resources/" + name + ".json",
                            R"({"type": "Animations.AnimatorController", "fields": )" + fields + "}");
    }

    TempFolder folder;
    std::filesystem::path savedRoot;
};

// Laid out so that a wrong order or index shows: the default state "Idle" comes second, the events
// of "Reload" are listed latest first, and one condition tests "Mode", the last of four
// parameters.
constexpr const char* kWeapon = R"({
    "parameters": [
        {"name": "Reload", "type": "trigger"},
        {"name": "IsDown", "type": "bool", "default": true},
        {"name": "Aim", "type": "float", "default": 0.5},
        {"name": "Mode", "type": "int", "default": 2}],
    "layers": [
        {"name": "Base", "defaultState": "Idle",
         "states": [
            {"name": "Reload", "length": 1.5, "events": [
                {"time": 1.4, "operation": "ReloadClose"}, {"time": 0, "operation": "ReloadStart"}]},
            {"name": "Idle", "loop": true, "speed": 2}],
         "transitions": [
            {"from": "*", "to": "Reload", "conditions": [{"parameter": "Reload"}, {"parameter": "Mode", "equals": 2}]},
            {"from": "Reload", "to": "Idle", "exitTime": 1}]},
        {"name": "Slider", "weight": 0, "states": [{"name": "Back", "length": 0.3}]}]})";

TEST_F(ControllerFileTest, LoadsByNameWithItsStatesTransitionsAndEvents) {
    WriteController("Weapons/Pistol", kWeapon);
    AnimatorController* controller = Resources::Load<AnimatorController>("Weapons/Pistol");
    ASSERT_NE(controller, nullptr);
    // A second load by the same name gives the same object, so animators that name one controller
    // share it.
    EXPECT_EQ(Resources::Load<AnimatorController>("Weapons/Pistol"), controller);

    ASSERT_EQ(controller->parameters().size(), 4u);
    EXPECT_EQ(controller->parameters()[0].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(controller->parameters()[1].defaultBool);
    EXPECT_FLOAT_EQ(controller->parameters()[2].defaultFloat, 0.5f);
    EXPECT_EQ(controller->parameters()[3].defaultInt, 2);

    ASSERT_EQ(controller->layers().size(), 2u);
    const AnimatorLayer& base = controller->layers()[0];
    // The default state's name is turned into an index. "Idle" is listed second, so this is 1;
    // taking the first state regardless would give 0.
    EXPECT_EQ(base.defaultStateIndex, 1);
    EXPECT_FLOAT_EQ(base.states[0].length, 1.5f);
    EXPECT_EQ(base.states[0].events[0].operation, "ReloadStart");  // in time order
    EXPECT_TRUE(base.states[1].loop);
    // The "*" of the file is held as -1, which cannot clash with a state's index, since those
    // start at 0.
    EXPECT_EQ(base.transitions[0].fromState, -1);
    EXPECT_EQ(base.transitions[0].toState, 0);
    // Conditions refer to parameters by position as well: "Mode" is fourth in the list, so its
    // index is 3.
    EXPECT_EQ(base.transitions[0].conditions[1].parameterIndex, 3);
    // With no "exitTime" in the file, the transition rests on its conditions alone.
    EXPECT_FALSE(base.transitions[0].hasExitTime());
    EXPECT_FLOAT_EQ(base.transitions[1].exitTime, 1);
    EXPECT_FLOAT_EQ(controller->layers()[1].weight, 0);
}

TEST_F(ControllerFileTest, SceneFilesNameTheControllerAndSetTheAnimator) {
    WriteController("Pistol", kWeapon);
    const auto scene = folder.Write("scene.json", R"({"objects": [{"name": "Gun", "components": [
        {"type": "Animator", "enabled": false,
         "fields": {"controller": "Pistol", "speed": 2, "updateMode": "UnscaledTime", "keepAnimatorStateOnDisable": true}}]}]})");
    Engine engine;
    LoadSceneFile(engine, scene);
    Animator* animator = engine.FindObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    // The name in the scene is resolved through Resources, so the animator points at the very
    // object that Load returns and not at a copy.
    EXPECT_EQ(animator->controller(), Resources::Load<AnimatorController>("Pistol"));
    EXPECT_FLOAT_EQ(animator->speed, 2);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator->keepAnimatorStateOnDisable);
    EXPECT_FALSE(animator->enabled());
    // No frame has run and the animator is disabled, yet it already reports the default state and
    // the parameter defaults. Binding the controller does not wait for a first update.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetBool("IsDown"));
}

// An animator whose object has never been active has its controller from the file but has not
// woken: its parameters still read and write through the controller's list.
TEST_F(ControllerFileTest, ParametersWorkBeforeTheObjectHasEverBeenActive) {
    WriteController("Pistol", kWeapon);
    const auto scene = folder.Write("scene.json", R"({"objects": [{"name": "Gun", "active": false, "components": [
        {"type": "Animator", "fields": {"controller": "Pistol"}}]}]})");
    Engine engine;
    LoadSceneFile(engine, scene);
    Animator* animator = engine.rootObjects()[0]->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("IsDown"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Aim"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Mode"), 2);
    animator->SetFloat("Aim", 0.25f);
    animator->SetTrigger("Reload");
    EXPECT_FLOAT_EQ(animator->GetFloat("Aim"), 0.25f);
    EXPECT_TRUE(animator->GetBool("Reload"));

    // Waking binds the controller afresh, as for any animator that comes to life.
    animator->gameObject().SetActive(true);
    // The 0.25 written before waking is gone and the controller's default is back.
    EXPECT_FLOAT_EQ(animator->GetFloat("Aim"), 0.5f);
    // The trigger set earlier must be gone too. Had it survived, "Reload" together with "Mode" at
    // its default of 2 would meet both conditions of the "*" transition, and this step would leave
    // "Idle".
    engine.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(ControllerFileTest, ASceneNamingABadControllerFailsWithTheControllersError) {
    const auto controller =
        WriteController("Broken", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": -1}]}]})");
    const auto scene = folder.Write("scene.json", R"({"objects": [{"name": "Gun", "components": [
        {"type": "Animator", "fields": {"controller": "Broken"}}]}]})");
    Engine engine;
    // While this lives, messages above the Info level go into its list instead of to the sink that
    // was set before.
    WarningCatcher console;
    try {
        LoadSceneFile(engine, scene);
        // Reached only when nothing was thrown. FAIL records the failure and returns, so the check
        // after the catch block is then skipped.
        FAIL() << "expected a SceneError";
    } catch (const SceneError& error) {
        // The text runs from the outside in: scene file, object, component and field, then
        // controller file and the place within it. It stops at the colon because the wording of
        // the reason is left to the table of bad controllers below.
        EXPECT_THAT(error.what(), HasSubstr(scene.string() + ": Gun: Animator.controller: " + controller.string() +
                                            ": AnimatorController.layers[0].states[0].length: "));
    }
    // The failed load must leave no animator behind for the engine to find.
    EXPECT_EQ(engine.FindObjectOfType<Animator>(), nullptr);
}

// One faulty controller and the error it must give. The members point at string literals, which
// last as long as the program, so entries need no storage of their own.
struct BadController {
    // Also becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* fields;
    const char* place;   // where the error points
    const char* reason;  // what it says
    // googletest finds this through the argument's type and prints the name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const BadController& bad, std::ostream* out) { *out << bad.name; }
};

// The temporary folder comes from ControllerFileTest. Each case writes the same name, "Bad", so
// the clearing in SetUp is what makes a case read its own file.
class BadControllerTest : public ControllerFileTest, public ::testing::WithParamInterface<BadController> {};

// The place is matched together with the ": " after it, so it has to be exact. An error at
// layers[0].states[0] would not pass for a case that expects layers[0].
TEST_P(BadControllerTest, IsRefusedWithTheFileThePlaceAndTheReason) {
    const BadController& bad = GetParam();
    const std::filesystem::path file = WriteController("Bad", bad.fields);
    WarningCatcher console;
    std::string error;
    // LoadAsset reports a bad file by returning null and filling in the text, where FromJson and
    // LoadSceneFile throw a SceneError.
    EXPECT_EQ(Resources::LoadAsset("Bad", AnimatorController::StaticType(), error), nullptr);
    EXPECT_THAT(error, HasSubstr(file.string() + ": AnimatorController." + bad.place + ": "));
    EXPECT_THAT(error, HasSubstr(bad.reason));
}

// One state "Idle" in layer "Base" unless said otherwise.
#define LAYER(transitions) \
    R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}], "transitions": )" transitions "}]}"

// When a condition does not fit the declared parameters, the place is "parameters" and the reason
// names the transition. "TwoTests" declares no parameters, so its unknown "A" goes unchecked and
// the number of tests is what gets refused. The entries with a faulty parameter leave out the
// layers, and the parameter's error is still the one reported.
const BadController kBadControllers[] = {
    {"TransitionToUnknownState", LAYER(R"([{"from": "Idle", "to": "Relaod", "exitTime": 1}])"),
     "layers[0].transitions[0].to", R"(no state named "Relaod" in layer "Base")"},
    {"TransitionFromUnknownState", LAYER(R"([{"from": "Aim", "to": "Idle", "exitTime": 1}])"),
     "layers[0].transitions[0].from", R"(no state named "Aim")"},
    {"TransitionWithoutFrom", LAYER(R"([{"to": "Idle", "exitTime": 1}])"), "layers[0].transitions[0]",
     R"(needs "from")"},
    {"TransitionThatWouldAlwaysFire", LAYER(R"([{"from": "*", "to": "Idle"}])"), "layers[0].transitions[0]",
     "needs conditions or an exit time"},
    {"NegativeExitTime", LAYER(R"([{"from": "Idle", "to": "Idle", "exitTime": -1}])"),
     "layers[0].transitions[0].exitTime", "0 or more"},
    {"UnknownParameter",
     R"({"parameters": [{"name": "Reload", "type": "trigger"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}],
         "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Relaod"}]}]}]})",
     "parameters", R"(layers[0].transitions[0].conditions[0]: no parameter named "Relaod")"},
    {"TestThatDoesNotFitTheParameter",
     R"({"parameters": [{"name": "IsDown", "type": "bool"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}],
         "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "IsDown", "greater": 1}]}]}]})",
     "parameters", R"("IsDown": a bool is tested with "is")"},
    {"TwoTests",
     LAYER(R"([{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "A", "less": 1, "greater": 0}]}])"),
     "layers[0].transitions[0].conditions[0]", "a condition has one test"},
    {"DuplicateState", R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Idle"}]}]})",
     "layers[0].states[1]", R"(a second state named "Idle")"},
    {"ZeroLength", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 0}]}]})",
     "layers[0].states[0].length", "above 0"},
    {"EventAfterTheEnd",
     R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 0.5, "events": [{"time": 0.75, "operation": "Hit"}]}]}]})",
     "layers[0].states[0].events[0]", "outside the state (0 to 0.5 s)"},
    {"EventWithoutOperation",
     R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "events": [{"time": 0}]}]}]})",
     "layers[0].states[0].events[0]", R"(needs an "operation")"},
    {"MisspeltKey", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "lenght": 2}]}]})",
     "layers[0].states[0].lenght", "no such field"},
    {"UnknownDefaultState", R"({"layers": [{"name": "Base", "defaultState": "Run", "states": [{"name": "Idle"}]}]})",
     "layers[0].defaultState", R"(no state named "Run")"},
    {"LayerWithoutStates", R"({"layers": [{"name": "Base", "states": []}]})", "layers[0]", "at least one state"},
    {"NoLayers", R"({"layers": []})", "layers", "at least one layer"},
    {"DuplicateLayer",
     R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}, {"name": "Base", "states": [{"name": "A"}]}]})",
     "layers[1]", R"(a second layer named "Base")"},
    {"TriggerWithDefault", R"({"parameters": [{"name": "Fire", "type": "trigger", "default": true}]})",
     "parameters[0].default", "has no default"},
    {"UnknownParameterType", R"({"parameters": [{"name": "Fire", "type": "double"}]})", "parameters[0].type",
     R"(expected one of "bool" (0), "float" (1), "int" (2) or "trigger" (3))"},
    {"DuplicateParameter", R"({"parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Fire", "type": "bool"}]})",
     "parameters[1]", R"(a second parameter named "Fire")"},
};

#undef LAYER

// Names each run after its entry, so a single case can be picked with a filter that ends in, say,
// "/ZeroLength".
INSTANTIATE_TEST_SUITE_P(Cases, BadControllerTest, ::testing::ValuesIn(kBadControllers),
                         [](const auto& param) { return std::string(param.param.name); });

// No file is read here: the second argument just heads the error text. The layer has two faults,
// an empty name and no states, and the name is the one reported.
TEST(ControllerFromJson, NamesTheGivenFileInItsErrors) {
    try {
        AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"name": "", "states": []}]})"),
                                     "inline.json");
        FAIL() << "expected a SceneError";
    } catch (const SceneError& error) {
        EXPECT_THAT(error.what(), HasSubstr("inline.json: AnimatorController.layers[0]: a layer needs a non-empty"));
    }
}

// Without a parameter list nothing can be checked against it when the file loads; such a
// condition never holds, and says so once.
class UndeclaredParameterTest : public AnimatorFixture {};

// ElementsAre accepts exactly one message, so a warning repeated on each of the three frames would
// fail the test.
TEST_F(UndeclaredParameterTest, ConditionNeverHoldsAndWarnsOnce) {
    Animator& animator =
        AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]}]})"));
    Frames(3);
    EXPECT_EQ(StateOf(animator), "A");
    EXPECT_THAT(warnings.messages,
                ::testing::ElementsAre(HasSubstr("tests \"Go\", which the controller does not declare")));
}

}  // namespace
}  // namespace engine::testing
