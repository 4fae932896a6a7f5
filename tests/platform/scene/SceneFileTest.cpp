// Loading scene files: objects, components, fields, references, templates, errors and reloads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "platform/core/Recorder.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneReader.h"

namespace engine::testing {

// Holds references of the kinds a spawner would: a template and components in lists.
class Holder : public Component {
    ENGINE_TYPE(Holder, Component)
public:
    Ref<GameObject> prefab;
    std::vector<Ref<Recorder>> recorders;
};

// Exists to be refused: the pure virtual Area makes the type abstract, and one error case tries to
// add it to an object.
class Shape : public Component {
    ENGINE_TYPE(Shape, Component)
public:
    virtual float Area() const = 0;
};

ENGINE_DEFINE_TYPE(Holder, "Tests.Holder") {
    type.Field("prefab", &Holder::prefab).Field("recorders", &Holder::recorders);
}
// It has no fields but must still be registered, or the scene that names it would fail with an
// unknown type and not with an abstract one.
ENGINE_DEFINE_TYPE(Shape, "Tests.Shape") {}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneFileTest : public ::testing::Test {
protected:
    // The hook log and the resource root are shared by the tests of a process, so both are set
    // afresh before each one.
    void SetUp() override {
        HookLog().clear();
        Resources::SetRoot(folder.path() / "resources");
    }
    // Resources are cleared while the temporary root is still set, and only then does the saved
    // root come back, so that later tests start from the root they expect.
    void TearDown() override {
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    // The file name is the same on each call, so a second call replaces the first text. The reload
    // tests use this to change the file the engine has loaded.
    std::filesystem::path Scene(const std::string& text) { return folder.Write("scene.json", text); }
    // Null if the path leads to no object. Where an object has several recorders, as Level/Door
    // does, the tests expect the one described first.
    Recorder* RecorderAt(const char* path) {
        GameObject* object = engine.FindObjectByName(path);
        return object ? object->GetComponent<Recorder>() : nullptr;
    }
    // Initialised while the fixture is constructed, before SetUp changes the root, so it holds the
    // value TearDown has to put back.
    std::filesystem::path savedRoot = Resources::root();
    TempFolder folder;
    Engine engine;
};

TEST_F(SceneFileTest, BuildsTheTreeSetsForwardReferencesThenRunsHooksInSceneOrder) {
    LoadSceneFile(engine, Scene(R"({
      "objects": [
        {"name": "Level",
         "components": [{"type": "Recorder", "fields": {"label": "level", "target": "Level/Door", "partner": "Player"}}],
         "children": [
           {"name": "Door", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "layer": "Water", "tag": "Finish",
            "components": [{"type": "Recorder", "fields": {"label": "door", "counter": 4}},
                           {"type": "Tests.SpecialRecorder", "fields": {"label": "special"}}]},
           {"name": "Closed", "active": false, "components": [{"type": "Recorder", "fields": {"label": "closed"}}]}
         ]},
        // comments are allowed
        {"name": "Player", "components": [{"type": "Recorder", "enabled": false,
          "fields": {"label": "player", "partner": {"path": "Level/Door", "type": "SpecialRecorder"}}}]}
      ]
    })"));

    // Hooks go object by object, parent first, with Awake and OnEnable of one component before
    // those of the next. Closed is inactive and logs nothing; the player's recorder is disabled
    // and gets Awake without OnEnable.
    EXPECT_THAT(HookLog(), ElementsAre("level.Awake", "level.OnEnable", "door.Awake", "door.OnEnable", "special.Awake",
                                       "special.OnEnable", "player.Awake"));
    ASSERT_EQ(engine.rootObjects().size(), 2u);
    GameObject& door = *engine.FindObjectByName("Level/Door");
    EXPECT_EQ(door.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(Quaternion::Angle(door.transform().localRotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3);
    EXPECT_EQ(door.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(door.layer(), 4);
    EXPECT_EQ(door.tag(), "Finish");
    EXPECT_EQ(RecorderAt("Level/Door")->counter, 4);

    Recorder* level = RecorderAt("Level");
    EXPECT_EQ(level->target.get(), &door);
    EXPECT_EQ(level->partner.get(), RecorderAt("Player"));  // described after it
    // Door has two recorders, labelled "door" and "special". The reference gives a type beside the
    // path, and the label shows that the type decided between them.
    EXPECT_EQ(RecorderAt("Player")->partner->label, "special");
    EXPECT_FALSE(RecorderAt("Player")->enabled());
    EXPECT_FALSE(door.transform().parent()->Find("Closed")->gameObject().activeSelf());
}

TEST_F(SceneFileTest, EveryProblemIsOneErrorNamingFileObjectAndFieldAndNothingStays) {
    struct Case {
        const char* scene;
        const char* message;  // after "<file>: "
    };
    // An object is named by its path once its name is known, and by its place in the list before
    // that, as in "objects[1]" or "A/children[1]". A refused name counts as not known, so the
    // object called "A/B" is reported as objects[0]. Within templates the place starts with the
    // word template.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         R"(A: components[0]: unknown component type "Nope")"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder",
            "fields": {"labl": "x"}}]}]}]})",
         "A/B: Recorder.labl: Recorder has no field of this name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"counter": "x"}}]}]})",
         "A: Recorder.counter: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"target": "A/Gone"}}]}]})",
         R"(A: Recorder.target: no object at "A/Gone")"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}],
            "components": [{"type": "Recorder", "fields": {"target": "A/B"}}]}]})",
         R"(A: Recorder.target: path "A/B" is ambiguous: more than one object named "B" under "A")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"partner": "B"}}]},
                         {"name": "B"}]})",
         R"(A: Recorder.partner: "B" has no Recorder component)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder",
            "fields": {"partner": {"path": "A", "type": "Holder"}}}]}]})",
         "A: Recorder.partner: Tests.Holder is not a Tests.Recorder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"recorders": ["A", "Z"]}},
            {"type": "Recorder"}]}]})",
         R"(A: Holder.recorders[1]: no object at "Z")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tests.Shape"}]}]})",
         "A: components[0]: Tests.Shape is abstract and cannot be added"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataAsset"}]}]})",
         "A: components[0]: DataAsset is not a component type"},
        {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "A: postion: unknown key"},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "A: position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A"}, {"active": true}]})", R"(objects[1]: every object needs a "name")"},
        {R"({"objects": [{"name": "A/B"}]})", "objects[0]: name: object names cannot contain '/'"},
        {R"({"objects": [], "prefabs": []})", "prefabs: unknown key (a scene has objects, templates, parts)"},
        {R"({"templates": [{"name": "Enemy", "components": [{"type": "Recorder", "fields": {"target": "A"}}]}],
            "objects": [{"name": "A"}]})",
         R"(template Enemy: Recorder.target: no object at "A" in template Enemy)"},
        {R"({"templates": [{"name": "T"}, {"name": "T"}]})", "template T: two templates have this name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"prefab": {"template": "Nope"}}}]}]})",
         R"(A: Holder.prefab: no template named "Nope")"},
        {"{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "invalid JSON at line 2, column 16"},
        // an object is named by its own path, not by the last one built before it
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]},
            {"name": "D", "postion": [0, 0, 0]}]}]})",
         "A/D: postion: unknown key"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}, {"active": true}]}]})",
         R"(A/children[1]: every object needs a "name")"},
        {R"({"templates": [{"name": "T", "children": [{"name": "U"}, {"name": "V", "children": [{"name": 3}]}]}]})",
         "template T/V/children[0]: name: expected a non-empty string"},
    };
    // The cases share one engine, so each also relies on the failed load before it having left
    // nothing behind.
    for (const Case& item : cases) {
        const std::filesystem::path file = Scene(item.scene);
        HookLog().clear();
        try {
            LoadSceneFile(engine, file);
            ADD_FAILURE() << "loaded " << item.scene;
        } catch (const SceneError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": " + item.message)) << item.scene;
        }
        EXPECT_TRUE(engine.rootObjects().empty()) << item.scene;
        // References that lead nowhere are among the cases, so references must be resolved before
        // the first Awake runs.
        EXPECT_TRUE(HookLog().empty()) << item.scene;
    }
}

// A parent that many paths go through is looked up by name: every child is still found, and two
// of one name are still ambiguous, however many lookups came before.
TEST_F(SceneFileTest, PathsThroughAParentOfManyChildrenFindEachChildAndRefuseTwins) {
    // Builds A with children C0 to C19, labelled c0 to c19, and two named Twin, then H, whose list
    // holds the references given. The twins alone are no error; a path that names them is.
    const auto sceneWith = [](const std::string& references) {
        std::string children;
        for (int k = 0; k < 20; ++k) {
            children += R"({"name": "C)" + std::to_string(k) + R"(", "components": [{"type": "Recorder", "fields": {"label": "c)" +
                        std::to_string(k) + R"("}}]}, )";
        }
        return R"({"objects": [{"name": "A", "children": [)" + children + R"({"name": "Twin"}, {"name": "Twin"}]},
                  {"name": "H", "components": [{"type": "Holder", "fields": {"recorders": [)" + references + "]}}]}]}";
    };
    // The paths are out of order and C0 comes twice, so a lookup that relied on the order or used
    // an entry up would show in the labels.
    LoadSceneFile(engine, Scene(sceneWith(R"("A/C19", "A/C0", "A/C7", "A/C3", "A/C12", "A/C0", "A/C18", "A/C1")")));
    std::vector<std::string> labels;
    for (const Ref<Recorder>& recorder : engine.FindObjectOfType<Holder>()->recorders) labels.push_back(recorder->label);
    EXPECT_THAT(labels, ElementsAre("c19", "c0", "c7", "c3", "c12", "c0", "c18", "c1"));

    // Six good references come first, so the bad one is the seventh, recorders[6] in the message,
    // and is looked up after the same parent has been searched several times.
    const std::string warmUp = R"("A/C1", "A/C2", "A/C3", "A/C4", "A/C5", "A/C6", )";
    const auto file = Scene(sceneWith(warmUp + R"("A/Twin")"));
    EXPECT_THAT([&] { LoadSceneFile(engine, file); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr(
                    R"(H: Holder.recorders[6]: path "A/Twin" is ambiguous: more than one object named "Twin" under "A")")));
    const auto missing = Scene(sceneWith(warmUp + R"("A/C20")"));
    EXPECT_THAT([&] { LoadSceneFile(engine, missing); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr(R"(H: Holder.recorders[6]: no object at "A/C20")")));
}

// A reader looks each component type name up once, and again once a type was added: a short name
// that was unique may no longer be.
TEST_F(SceneFileTest, AComponentTypeNameIsLookedUpAgainOnceATypeIsAdded) {
    // Types defined by one run are still there if the test repeats in the same process, so the
    // counter gives each run a new name: Lone1, then Lone2. With a fixed name the second run would
    // begin with both types present.
    static int run = 0;
    const std::string shortName = "Lone" + std::to_string(++run);
    // Defined with nullptr as its last argument, the type counts as abstract. The build fails
    // either way, but "is abstract" beside the full name proves that the short name was found.
    DefineType("ProbeA." + shortName, &Component::StaticType(), nullptr);
    // One reader makes both builds; a new one for the second would have no earlier lookup that
    // could go stale.
    SceneReader reader(&engine, "types");
    // The nested braces make a list of one object, as "components": [{"type": ...}] would in a
    // file.
    const nlohmann::json object = {{"name", "A"}, {"components", {{{"type", shortName}}}}};
    EXPECT_THAT([&] { reader.BuildSceneObject(object); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("ProbeA." + shortName + " is abstract")));
    // Now two types end in the same short name, so it no longer picks one and is refused as
    // unknown. A reader that kept its first answer would say "is abstract" again.
    DefineType("ProbeB." + shortName, &Component::StaticType(), nullptr);
    EXPECT_THAT([&] { reader.BuildSceneObject(object); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("unknown component type \"" + shortName + "\"")));
}

TEST_F(SceneFileTest, AFileThatCannotBeReadIsAnError) {
    EXPECT_THAT([&] { LoadSceneFile(engine, folder.path() / "absent.json"); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("absent.json: cannot open the file")));
}

TEST_F(SceneFileTest, ReloadRebuildsFromTheChangedFileAfterEveryDisableHook) {
    const auto file =
        Scene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "one"}}]},
                                            {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "uno"}}]}]})");
    LoadSceneFile(engine, file);
    engine.Step();
    Scene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "two"}}]}]})");
    // Drops the hooks of the first load, so that the log holds just what the reload and its step
    // cause.
    HookLog().clear();
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_THAT(Filter(HookLog(), "OnDisable"), ElementsAre("one.OnDisable", "uno.OnDisable"));
    const auto& log = HookLog();
    // The check above has fixed uno.OnDisable as the last of the disable hooks, so comparing its
    // place with that of the first Awake covers both old objects.
    const auto lastDisable = std::find(log.begin(), log.end(), "uno.OnDisable");
    const auto firstAwake = std::find(log.begin(), log.end(), "two.Awake");
    ASSERT_NE(firstAwake, log.end());
    EXPECT_LT(lastDisable, firstAwake);
    ASSERT_EQ(engine.rootObjects().size(), 1u);
    EXPECT_EQ(RecorderAt("A")->label, "two");
    EXPECT_EQ(engine.sceneLoadCount(), 2u);
}

TEST_F(SceneFileTest, ReloadSeesAChangeThatKeepsTheFileSizeAndRebuildsAnUnchangedFileAlike) {
    const auto file = Scene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "one"}}]}]})");
    LoadSceneFile(engine, file);
    engine.RequestSceneReload();
    engine.Step();
    ASSERT_NE(RecorderAt("A"), nullptr);
    EXPECT_EQ(RecorderAt("A")->label, "one");
    // "two" is as long as "one", so the file keeps its size, and a check by size alone would take
    // it for unchanged.
    Scene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "two"}}]}]})");
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_EQ(RecorderAt("A")->label, "two");
    // With the file gone, a reload served from kept text or a kept document would still succeed;
    // the error shows that the file is opened again.
    std::filesystem::remove(file);
    engine.RequestSceneReload();
    EXPECT_THAT([&] { engine.Step(); }, ::testing::ThrowsMessage<SceneError>(HasSubstr("cannot open the file")))
        << "a reload always reads the file as it is now";
}

TEST_F(SceneFileTest, ReloadOfAFileBrokenSinceIsAnErrorThatLeavesAnEmptyScene) {
    const auto file = Scene(R"({"objects": [{"name": "A"}]})");
    LoadSceneFile(engine, file);
    // Layers run from 0 to 31, so 40 is valid JSON that fails only when the object's keys are
    // read.
    Scene(R"({"objects": [{"name": "A", "layer": 40}]})");
    engine.RequestSceneReload();
    EXPECT_THAT([&] { engine.Step(); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("A: layer: expected a layer 0..31")));
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(SceneFileTest, SceneTemplatesInstantiateWithInsideReferencesRemappedAndGoWithTheScene) {
    // Enemy's own references are paths inside its template, while Holder's list mixes a template's
    // child with an object of the scene.
    LoadSceneFile(engine, Scene(R"({
      "templates": [
        {"name": "Enemy", "tag": "Enemy",
         "components": [{"type": "Recorder", "fields": {"label": "enemy", "target": "Enemy/Gun", "partner": "Enemy/Gun"}}],
         "children": [{"name": "Gun", "components": [{"type": "Recorder", "fields": {"label": "gun"}}]}]}
      ],
      "objects": [
        {"name": "Holder", "components": [{"type": "Holder", "fields": {
          "prefab": {"template": "Enemy"}, "recorders": [{"template": "Enemy/Gun"}, "Holder/Own"]}}],
         "children": [{"name": "Own", "components": [{"type": "Recorder", "fields": {"label": "own"}}]}]}
      ]
    })"));
    EXPECT_THAT(HookLog(), ElementsAre("own.Awake", "own.OnEnable"));  // templates run no hooks
    auto* spawner = engine.FindObjectOfType<Holder>();
    ASSERT_TRUE(spawner->prefab);
    GameObject& prototype = *spawner->prefab;
    EXPECT_TRUE(prototype.isTemplate());
    ASSERT_EQ(spawner->recorders.size(), 2u);
    EXPECT_EQ(spawner->recorders[0]->label, "gun");
    EXPECT_EQ(spawner->recorders[1]->label, "own");

    GameObject& copy = engine.Instantiate(prototype);
    GameObject& copiedGun = copy.transform().GetChild(0)->gameObject();
    // The template's recorder points to the template's gun. The copy's must point to the copy's
    // own gun, or the copies would share one target.
    EXPECT_EQ(copy.GetComponent<Recorder>()->target.get(), &copiedGun);
    EXPECT_EQ(copy.GetComponent<Recorder>()->partner.get(), copiedGun.GetComponent<Recorder>());
    EXPECT_EQ(copy.tag(), "Enemy");

    // A Ref turns false once its object is gone. The plain reference and the spawner pointer
    // cannot tell, so they must not be used after the reload.
    Ref<GameObject> before = prototype;
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_FALSE(before);  // the scene's templates went with it
    // Looked up again because the reload made a new Holder, whose prefab leads to the template as
    // built this time.
    EXPECT_TRUE(engine.FindObjectOfType<Holder>()->prefab);
}

}  // namespace
}  // namespace engine::testing
