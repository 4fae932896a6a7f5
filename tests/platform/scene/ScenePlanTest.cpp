// A reload of an unchanged scene file makes the scene again from its last build instead of
// reading the document: what comes out must be what a build from the file gives, object for
// object, field for field and hook for hook, and any change that could make a build differ
// must be built from the file again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Recorder.h"
#include "platform/core/StructureChanges.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Material.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneBuilders.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace engine::testing {

// A value that counts how often a scene file's text is read into it.
struct Counted {
    int value = 0;
    static int& loads() {
        static int count = 0;
        return count;
    }
};

}  // namespace engine::testing

template <>
struct engine::FieldCodec<engine::testing::Counted> : PlainFieldCodec<testing::Counted> {
    static const char* Name() { return "counted"; }
    static void Load(const nlohmann::json& value, testing::Counted& target, LoadContext& context) {
        FieldCodec<int>::Load(value, target.value, context);
        ++testing::Counted::loads();
    }
    static nlohmann::json Save(const testing::Counted& value) { return value.value; }
};

namespace engine::testing {

// A record with a reference in it, remapped like any other.
struct Aim {
    Ref<GameObject> at;
    float spread = 1;
    static void DeclareFields(RecordBuilder<Aim>& record) {
        record.Field("at", &Aim::at).Field("spread", &Aim::spread);
    }
};

// Holds a field of every kind a plan copies: references to templates, lists of components,
// a resource, a record and plain values.
class PlanProbe : public Component {
    ENGINE_TYPE(PlanProbe, Component)
public:
    Ref<GameObject> prefab;
    std::vector<Ref<Recorder>> recorders;
    Material* paint = nullptr;
    Aim aim;
    Counted tally;
    std::vector<float> weights = {1, 2};
};

ENGINE_DEFINE_TYPE(PlanProbe, "Tests.PlanProbe") {
    type.Field("prefab", &PlanProbe::prefab)
        .Field("recorders", &PlanProbe::recorders)
        .Field("paint", &PlanProbe::paint)
        .Field("aim", &PlanProbe::aim)
        .Field("tally", &PlanProbe::tally)
        .Field("weights", &PlanProbe::weights);
}

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const char* kScene = R"({
  "templates": [
    {"name": "Enemy", "tag": "Enemy", "layer": "Water",
     "components": [{"type": "Recorder", "fields": {"label": "enemy", "target": "Enemy/Gun", "partner": "Enemy/Gun"}}],
     "children": [{"name": "Gun", "components": [{"type": "Recorder", "fields": {"label": "gun"}}]}]}
  ],
  "objects": [
    {"name": "Level", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Tests.PlanProbe", "fields": {
       "prefab": {"template": "Enemy"}, "paint": "Paint", "tally": 4, "aim": {"at": "Level/Closed/Inside"},
       "recorders": ["Level/Door", {"path": "Player", "type": "SpecialRecorder"}, {"template": "Enemy/Gun"}]}}],
     "children": [
       {"name": "Door", "scale": [2, 2, 2], "tag": "Finish",
        "components": [{"type": "Recorder", "fields": {"label": "door", "target": "Level/Closed", "counter": 3}}]},
       {"name": "Closed", "active": false,
        "components": [{"type": "Recorder", "fields": {"label": "closed", "partner": "Level/Door"}}],
        "children": [{"name": "Inside", "components": [{"type": "Recorder", "fields": {"label": "inside"}}]}]}
     ]},
    {"name": "Player", "layer": "UI",
     "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "player"}},
                    {"type": "Tests.SpecialRecorder", "fields": {"label": "special", "target": "Level"}}]}
  ]
})";

std::string Text(const Vector3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

void DumpTree(const GameObject& object, std::vector<std::string>& out) {
    const Transform& at = object.transform();
    const Quaternion turn = at.localRotation();
    out.push_back(object.path() + " active " + std::to_string(object.activeSelf()) +
                  std::to_string(object.activeInHierarchy()) + " tag " + object.tag() + " layer " +
                  std::to_string(object.layer()) + " at " + Text(at.localPosition()) + " turn " +
                  Text(Vector3(turn.x, turn.y, turn.z)) + "," + std::to_string(turn.w) + " scale " +
                  Text(at.localScale()));
    for (const auto& component : object.components()) {
        out.push_back("  " + component->type().fullName() + " enabled " + std::to_string(component->enabled()) +
                      " running " + std::to_string(component->isActiveAndEnabled()));
        for (const FieldInfo* field : component->type().AllFields()) {
            if (field->save) out.push_back("    " + field->name + " " + field->save(*component).dump());
        }
    }
    for (const Transform* child : at.children()) DumpTree(child->gameObject(), out);
}

// Everything a game could see of a scene: the tree with every saved field, and the lookups' order.
std::vector<std::string> Dump(Engine& engine) {
    Engine::Scope current(engine);
    std::vector<std::string> out;
    for (const Transform* root : engine.rootObjects()) DumpTree(root->gameObject(), out);
    for (const Component* component : engine.FindObjectsOfType<Component>()) {
        out.push_back("found " + component->gameObject().path() + " " + component->type().fullName());
    }
    return out;
}

void Reload(Engine& engine) {
    engine.RequestSceneReload();
    engine.Step();
}

// The same text, other bytes: a build from the file again.
void Touch(const fs::path& file) { std::ofstream(file, std::ios::app) << "\n"; }

// What the resources hold while no engine runs, which every engine made after starts with.
struct HostResources {
    explicit HostResources(const fs::path& root) {
        Resources::SetRoot(root);
        Resources::Add("Paint", std::make_unique<Material>());
    }
    ~HostResources() {
        Resources::Clear();
        Resources::SetRoot(saved);
    }
    fs::path saved = Resources::root();
};

class ScenePlanTest : public ::testing::Test {
protected:
    ScenePlanTest() { HookLog().clear(); }
    PlanProbe& ProbeOf(Engine& engine) {
        PlanProbe* probe = engine.FindObjectOfType<PlanProbe>();
        if (!probe) throw std::runtime_error("no probe");
        return *probe;
    }
    TempFolder folder;
    HostResources host{folder / "resources"};
    Engine fromPlan{7}, fromFile{7};
};

TEST_F(ScenePlanTest, AnUnchangedSceneIsMadeAgainWithoutReadingItAndComesOutAsABuildFromTheFile) {
    const fs::path planFile = folder.Write("plan.json", kScene), fileFile = folder.Write("file.json", kScene);
    LoadSceneFile(fromPlan, planFile);
    fromPlan.Step();
    LoadSceneFile(fromFile, fileFile);
    fromFile.Step();
    for (int reload = 0; reload < 2; ++reload) {
        Touch(fileFile);
        HookLog().clear();
        const int loadsBefore = Counted::loads();
        Reload(fromPlan);
        EXPECT_EQ(Counted::loads(), loadsBefore) << "the unchanged file's fields are not read again";
        const std::vector<std::string> planHooks = HookLog();
        HookLog().clear();
        Reload(fromFile);
        EXPECT_EQ(Counted::loads(), loadsBefore + 1);
        EXPECT_EQ(planHooks, HookLog()) << "hooks of the old scene and the new, in the same order";
        EXPECT_EQ(Dump(fromPlan), Dump(fromFile));
    }

    Engine::Scope current(fromPlan);  // references find their targets in the current engine
    PlanProbe& probe = ProbeOf(fromPlan);
    ASSERT_TRUE(probe.aim.at);
    EXPECT_EQ(probe.aim.at->path(), "Level/Closed/Inside");
    EXPECT_EQ(probe.paint, Resources::Load<Material>("Paint"));
    ASSERT_EQ(probe.recorders.size(), 3u);
    EXPECT_EQ(probe.recorders[0].get(), fromPlan.FindObjectByName("Level/Door")->GetComponent<Recorder>());
    EXPECT_EQ(probe.recorders[1]->label, "special");
    ASSERT_TRUE(probe.prefab);
    EXPECT_TRUE(probe.prefab->isTemplate());
    EXPECT_EQ(probe.recorders[2]->gameObject().transform().parent(), &probe.prefab->transform());

    // The templates made again copy with their inside references remapped, as built ones do.
    for (Engine* engine : {&fromPlan, &fromFile}) {
        Engine::Scope inEngine(*engine);
        GameObject& copy = engine->Instantiate(*ProbeOf(*engine).prefab);
        EXPECT_EQ(copy.GetComponent<Recorder>()->target.get(), &copy.transform().GetChild(0)->gameObject());
        engine->Step();
    }
    EXPECT_EQ(Dump(fromPlan), Dump(fromFile));
}

// Objects of one name are looked up in the order they were made, whichever made them, and an
// object made inactive under an active parent counts as a change to what lookups answer.
TEST_F(ScenePlanTest, NamesakesAndChangeCountsComeOutAsFromTheFile) {
    const char* scene = R"({"objects": [
      {"name": "Twin", "active": false, "components": [{"type": "Recorder", "fields": {"label": "first"}}]},
      {"name": "Other", "children": [{"name": "Hidden", "active": false}]},
      {"name": "Twin", "components": [{"type": "Recorder", "fields": {"label": "second", "target": "Other/Hidden"}}],
       "children": [{"name": "Twin", "components": [{"type": "Recorder", "fields": {"label": "third"}}]},
                    {"name": "Hidden", "active": false}]},
      {"name": "Twin", "components": [{"type": "Recorder", "fields": {"label": "fourth", "target": "Other"}}]}
    ]})";
    const fs::path planFile = folder.Write("plan.json", scene), fileFile = folder.Write("file.json", scene);
    // Slots freed before the first build hand it ids out of slot order.
    for (Engine* engine : {&fromPlan, &fromFile}) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 8; ++i) made.push_back(&engine->CreateObject("Gone"));
        for (GameObject* object : made) engine->DestroyImmediate(*object);
        engine->Step();
    }
    LoadSceneFile(fromPlan, planFile);
    LoadSceneFile(fromFile, fileFile);
    Touch(fileFile);
    std::vector<uint64_t> changes;
    for (Engine* engine : {&fromPlan, &fromFile}) {
        const uint64_t before = StructureChanges::revision();
        Reload(*engine);
        changes.push_back(StructureChanges::revision() - before);
    }
    EXPECT_EQ(changes[0], changes[1]);
    for (Engine* engine : {&fromPlan, &fromFile}) {
        Engine::Scope current(*engine);
        ASSERT_NE(engine->FindObjectByName("Other"), nullptr);
        EXPECT_EQ(engine->FindObjectByName("Hidden"), nullptr);
        std::vector<std::string> found;
        while (GameObject* twin = engine->FindObjectByName("Twin")) {
            const Recorder& recorder = *twin->GetComponent<Recorder>();
            found.push_back(recorder.label + " at " + (recorder.target ? recorder.target->path() : "none"));
            twin->SetActive(false);
        }
        EXPECT_EQ(found, (std::vector<std::string>{"second at Other/Hidden", "fourth at Other"}));
    }
}

// One engine after another, each with preferences of its own: the game keeps counters there.
std::vector<std::vector<std::string>> ShippedSceneReloaded(const fs::path& scene, bool touched) {
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::InMemory();
    Engine engine{7};
    engine.SetPreferenceStore(prefs.get());
    Resources::SetRoot(fs::path(STILLSHOT_DATA_DIR) / "resources");
    LoadSceneFile(engine, scene);
    engine.RunFrames(5);
    if (touched) Touch(scene);
    Reload(engine);
    std::vector<std::vector<std::string>> dumps{Dump(engine)};
    engine.RunFrames(60);
    dumps.push_back(Dump(engine));
    return dumps;
}

TEST_F(ScenePlanTest, TheShippedSceneMadeAgainMatchesItBuiltFromTheFile) {
    const fs::path shipped = fs::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json";
    fs::create_directory_symlink(fs::path(STILLSHOT_DATA_DIR) / "levels", folder / "levels");
    fs::create_directories(folder / "scenes");
    const fs::path copy = folder / "scenes" / "main.json";
    fs::copy_file(shipped, copy);
    const auto fromItsPlan = ShippedSceneReloaded(shipped, false);
    const auto fromItsFile = ShippedSceneReloaded(copy, true);
    EXPECT_GT(fromItsPlan[0].size(), 1000u);
    EXPECT_EQ(fromItsPlan[0], fromItsFile[0]) << "as made again";
    EXPECT_EQ(fromItsPlan[1], fromItsFile[1]) << "after a second of play";
}

TEST_F(ScenePlanTest, AResourceReplacedSinceIsFoundAgain) {
    LoadSceneFile(fromPlan, folder.Write("scene.json", kScene));
    Engine::Scope current(fromPlan);
    Resources::Add("Paint", std::make_unique<Material>());
    Material* now = Resources::Load<Material>("Paint");
    ASSERT_NE(ProbeOf(fromPlan).paint, now);
    Reload(fromPlan);
    EXPECT_EQ(ProbeOf(fromPlan).paint, now);
}

TEST_F(ScenePlanTest, AResourceTemplateGoneSinceIsReadAgain) {
    folder.Write("resources/Bullet.json", R"({"template": {"name": "Bullet", "children": [{"name": "Trail"}]}})");
    LoadSceneFile(fromPlan, folder.Write("scene.json", R"({"objects": [{"name": "Gun", "components": [
        {"type": "Tests.PlanProbe", "fields": {"prefab": {"template": "Bullet"}}}]}]})"));
    Engine::Scope current(fromPlan);
    ASSERT_TRUE(ProbeOf(fromPlan).prefab);
    fromPlan.DestroyImmediate(*ProbeOf(fromPlan).prefab);
    Reload(fromPlan);
    ASSERT_TRUE(ProbeOf(fromPlan).prefab) << "read again from its file, as a build from the scene file does";
    EXPECT_EQ(ProbeOf(fromPlan).prefab.get(), Resources::LoadTemplate("Bullet"));
}

// Equal in value is not enough: an integer field refuses the float a builder makes now.
TEST_F(ScenePlanTest, ABuiltValueOfAnotherKindIsBuiltFromAgain) {
    static nlohmann::json counter;
    counter = 1;
    SceneBuilders::Register("Tests.Counter", [](const SceneBuildRequest&) { return SceneBuilt{counter, ""}; });
    LoadSceneFile(fromPlan, folder.Write("scene.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Recorder", "fields": {"counter": {"$build": "Tests.Counter"}}}]}]})"));
    counter = 1.0;
    fromPlan.RequestSceneReload();
    EXPECT_THAT([&] { fromPlan.Step(); }, ::testing::ThrowsMessage<SceneError>(HasSubstr("expected an integer")));
}

}  // namespace
}  // namespace engine::testing
