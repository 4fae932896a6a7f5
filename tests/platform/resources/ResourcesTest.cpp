// Loading resources by name from files: data assets, pictures, sounds, materials, templates;
// caching, error reports and names that try to leave the folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "platform/core/Debug.h"
#include "platform/core/Recorder.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Material.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneReader.h"
#include "support/TempFolder.h"

namespace engine::testing {

// Runs the resource store against real files. Tests write JSON, PNG or WAV files into a temporary
// folder, load them by name without extension, then compare the returned pointers and the error
// messages caught from the console. Settings, Painter and Link are reflected types whose fields
// refer to materials, sprites, other data assets and templates, so loading one file pulls in
// others. The store's root and the console sink are static state, so the fixture saves them,
// points them at its own folder and list, and puts them back. A test that makes a second Engine
// has to point the store at the folder again.
class Settings : public DataAsset {
    ENGINE_TYPE(Settings, DataAsset)
public:
    std::string url;
    int count = 0;
    // JSON gives a resource name here, and the pointer is the same object that Resources::Load
    // returns for that name, so Settings must not delete it.
    Material* material = nullptr;
    // Has the type of its owner, so a file can name itself; the G.json case below depends on that.
    Settings* fallback = nullptr;
    // Written in JSON as {"template": "Gun"}. A bare string would mean a scene object, which a
    // resource file may not refer to.
    Ref<GameObject> prefab;
};

class Painter : public Component {
    ENGINE_TYPE(Painter, Component)
public:
    Material* material = nullptr;
    // A null in the JSON list stays as a null entry, so positions match the file.
    std::vector<Sprite*> pictures;
};

// A template's reference to another template.
class Link : public Component {
    ENGINE_TYPE(Link, Component)
public:
    Ref<GameObject> prefab;
};

// The quoted name is what a file writes as "type"; the C++ class name alone would not be found.
ENGINE_DEFINE_TYPE(Link, "Tests.Link") { type.Field("prefab", &Link::prefab); }

// Messages use two names for this type: "Tests.Settings" when the type itself is wrong, and the
// short "Settings.count" when a field is.
ENGINE_DEFINE_TYPE(Settings, "Tests.Settings") {
    type.Field("url", &Settings::url)
        .Field("count", &Settings::count)
        .Field("material", &Settings::material)
        .Field("fallback", &Settings::fallback)
        .Field("prefab", &Settings::prefab);
}
ENGINE_DEFINE_TYPE(Painter, "Tests.Painter") {
    type.Field("material", &Painter::material).Field("pictures", &Painter::pictures);
}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// SetUp saves the old sink and TearDown restores it before any member is destroyed. That order
// matters because the installed sink writes into the errors member.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so entries left by an earlier one would break the exact
        // hook lists expected below.
        HookLog().clear();
        // The root is a subfolder, which leaves room beside it for files that must stay out of
        // reach.
        std::filesystem::create_directories(folder.path() / "resources");
        // Only this first call keeps the returned sink. Saving it again on a later call would
        // store the test's own sink in place of the original.
        savedSink = UseTheTestFolder();
    }
    // Points the current engine's resources at the test folder and its console at `errors`.
    Debug::Sink UseTheTestFolder() {
        // Clearing comes first so that nothing kept from another folder can answer for a name in
        // this one.
        Resources::Clear();
        Resources::SetRoot(folder.path() / "resources");
        // Captures this, so the sink must be replaced before the fixture dies. Messages below
        // Error level are dropped.
        return Debug::SetSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        Debug::SetSink(savedSink);
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    // Returns the full path, which the tests use to delete the file or to look for it in an error
    // message.
    std::filesystem::path Resource(const std::string& name, const std::string& text) {
        return folder.Write("resources/" + name, text);
    }
    // The target folder must already exist. A failed assertion here leaves only this helper, and
    // the calling test carries on.
    void WritePicture(const std::string& name, int width, int height) {
        // Three bytes per pixel: a 3 by 2 picture takes 18 bytes, in rows of 9.
        std::vector<unsigned char> pixels(size_t(width * height * 3), 200);
        const std::string file = (Resources::root() / name).string();
        ASSERT_TRUE(stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3));
    }

    // Read while the fixture is being constructed, before SetUp moves the root.
    std::filesystem::path savedRoot = Resources::root();
    Debug::Sink savedSink;
    std::vector<std::string> errors;
    TempFolder folder;
    // Declared last, so it is destroyed first, while the folder and the error list still exist.
    Engine engine;
};

// Loading Game also loads Brick through the material field. No BrickPicture file exists and no
// error is reported, so the texture is held as a plain name at this point.
TEST_F(ResourcesTest, DataAssetFileIsReadOnceWithItsFieldsAndResourceReferences) {
    Resource("Brick.json", R"({"type": "Material", "fields": {"color": "#FF0000", "texture": "BrickPicture"}})");
    const auto file = Resource("Game.json", R"({"type": "Tests.Settings",
        "fields": {"url": "https://example.com", "count": 3, "material": "Brick"}})");
    Settings* settings = Resources::Load<Settings>("Game");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->name(), "Game");
    EXPECT_EQ(settings->url, "https://example.com");
    EXPECT_EQ(settings->count, 3);
    ASSERT_NE(settings->material, nullptr);
    EXPECT_EQ(settings->material->color, Color::red());
    EXPECT_EQ(settings->material->texture, "BrickPicture");

    // With the file gone, a second read could not succeed, so the equal pointer below has to come
    // from memory.
    std::filesystem::remove(file);
    EXPECT_EQ(Resources::Load<Settings>("Game"), settings);  // cached
    // Asking for the base type finds the same object as asking for Settings.
    EXPECT_EQ(Resources::LoadAsset("Game", DataAsset::StaticType()), settings);
    EXPECT_EQ(Resources::Load<Material>("Brick"), settings->material);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ResourcesTest, PicturesAndSoundsComeFromTheirFiles) {
    // WritePicture does not make folders, so the subfolder has to be there first.
    std::filesystem::create_directories(Resources::root() / "Skins");
    WritePicture("Skins/Red.png", 3, 2);
    // 8000 samples a second, mono, 16 bits: 16000 bytes are one second.
    std::string wave = "RIFF....WAVEfmt ";
    // Appends the lowest byte first, as WAV stores numbers: 16000 is 0x3E80 and becomes 80 3E 00
    // 00.
    auto little = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wave += char((value >> (8 * i)) & 0xFF);
    };
    // In order: chunk size, PCM format, one channel, samples per second, bytes per second, bytes
    // per sample frame, bits per sample. The commas run the calls left to right, which the layout
    // needs.
    little(16, 4), little(1, 2), little(1, 2), little(8000, 4), little(16000, 4), little(2, 2), little(16, 2);
    wave += "data";
    little(16000, 4);
    // 16000 bytes of silence at 16000 bytes a second give the length of 1.0 checked below.
    wave += std::string(16000, '\0');
    Resource("Shot.wav", wave);

    Sprite* red = Resources::Load<Sprite>("Skins/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width(), 3);
    EXPECT_EQ(red->height(), 2);
    EXPECT_EQ(red->name(), "Skins/Red");
    AudioClip* shot = Resources::Load<AudioClip>("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->length(), 1.0f);
    EXPECT_EQ(Resources::Load<Sprite>("Shot"), nullptr);  // a sound is not a picture
    EXPECT_THAT(errors, IsEmpty());
}

// Each row writes one bad file and loads it by name. The names differ from row to row, so no row
// can be answered by what an earlier one left.
TEST_F(ResourcesTest, ABadFileIsOneErrorNamingFileAndReasonAndGivesNull) {
    struct Case {
        const char* file;
        const char* text;
        const char* name;
        // The type asked for, which may differ from the type the file holds; C.json is a sound
        // Material file requested as Settings.
        const TypeInfo& type;
        const char* message;
    };
    // The rows go from wrong field values, through wrong types and references, to unreadable
    // content. G.json names itself as its fallback while it is still being loaded, and this has to
    // end in an error rather than endless recursion.
    const Case cases[] = {
        {"A.json", R"({"type": "Tests.Settings", "fields": {"count": "three"}})", "A", Settings::StaticType(),
         "A.json: Settings.count: expected an integer"},
        {"B.json", R"({"type": "Tests.Settings", "fields": {"colour": 1}})", "B", Settings::StaticType(),
         "B.json: Settings.colour: Settings has no field of this name"},
        {"C.json", R"({"type": "Material"})", "C", Settings::StaticType(),
         "C.json: type: holds a Material, not a Tests.Settings"},
        {"D.json", R"({"type": "Nothing"})", "D", DataAsset::StaticType(),
         R"(D.json: type: unknown data asset type "Nothing")"},
        {"E.json", R"({"type": "Sprite"})", "E", DataAsset::StaticType(), "E.json: type: Sprite cannot be made"},
        {"F.json", R"({"type": "Tests.Settings", "fields": {"material": "Nowhere"}})", "F", Settings::StaticType(),
         R"(F.json: Settings.material: no Material resource named "Nowhere")"},
        {"G.json", R"({"type": "Tests.Settings", "fields": {"fallback": "G"}})", "G", Settings::StaticType(),
         "G.json: refers back to itself"},
        {"H.json", R"({"type": "Tests.Settings", "fields": {"prefab": "Level"}})", "H", Settings::StaticType(),
         "H.json: Settings.prefab: a resource file can only refer to templates"},
        {"I.json", "{\"type\": ", "I", Settings::StaticType(), "I.json: invalid JSON at line 1"},
        {"J.png", "not a picture", "J", Sprite::StaticType(), "J.png: not a readable picture"},
        {"K.wav", "RIFF....WAVEjunk", "K", AudioClip::StaticType(), "K.wav: damaged WAV file"},
    };
    for (const Case& item : cases) {
        const auto file = Resource(item.file, item.text);
        errors.clear();
        EXPECT_EQ(Resources::LoadAsset(item.name, item.type), nullptr) << item.file;
        // Stops the test before errors[0] is read from an empty list. It also catches a failure
        // that is reported twice, once inside and once outside a nested load.
        ASSERT_THAT(errors, SizeIs(1)) << item.file;
        EXPECT_THAT(errors[0], HasSubstr(item.message));
        EXPECT_THAT(errors[0], HasSubstr(file.string()));
    }
    errors.clear();
    // Asking directly for a missing name is quiet, whereas a field that names a missing resource,
    // as in F.json, makes its file fail.
    EXPECT_EQ(Resources::Load<Settings>("Absent"), nullptr);
    EXPECT_THAT(errors, IsEmpty()) << "a name nothing has is not an error";
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // The files outside are valid Settings, so a name that did reach them would load and the null
    // check would fail.
    folder.Write("secret.json", R"({"type": "Tests.Settings"})");
    folder.Write("outside/inner.json", R"({"type": "Tests.Settings"})");
    // The link itself has a harmless name inside the root; only following it shows that it leads
    // out.
    std::filesystem::create_symlink(folder.path() / "secret.json", Resources::root() / "Link.json");
    std::filesystem::create_directory_symlink(folder.path() / "outside", Resources::root() / "Linked");
    Resource("Inside/Ok.json", R"({"type": "Tests.Settings"})");
    Resource("Fine.json", R"({"type": "Tests.Settings"})");
    std::filesystem::create_symlink(Resources::root() / "Fine.json", Resources::root() / "Alias.json");

    // The name is a std::string because one row holds a NUL in the middle.
    struct Case {
        std::string name;
        const char* reason;
    };
    // "Inside/../../secret" climbs out only at its second "..". "./Fine" would stay inside but is
    // refused as well. The explicit length 6 keeps "Fine", the NUL and the "x"; without it the
    // string would end at the NUL and name the existing Fine.
    const Case cases[] = {
        {"", "cannot be empty"},
        {"../secret", "\"..\" parts"},
        {"Inside/../../secret", "\"..\" parts"},
        {"./Fine", "\".\" or \"..\" parts"},
        {(folder.path() / "secret").string(), "absolute path"},
        {"..\\secret", "cannot contain '\\'"},
        {"Inside//Ok", "empty parts"},
        {"Inside/", "empty parts"},
        {std::string("Fine\0x", 6), "resource \"Fine\\0x\": a resource name cannot contain NUL"},
        {"Link", "leads outside the resources folder"},
        {"Linked/inner", "leads outside the resources folder"},
    };
    for (const Case& item : cases) {
        errors.clear();
        EXPECT_EQ(Resources::Load<Settings>(item.name), nullptr) << item.name;
        ASSERT_THAT(errors, SizeIs(1)) << item.name;
        EXPECT_THAT(errors[0], HasSubstr(item.reason)) << item.name;
        // The name is shown escaped, so nothing in it cuts the message short.
        EXPECT_EQ(errors[0].find('\0'), std::string::npos) << item.name;
        // Cleared so that LoadTemplate has to report the name by itself; both ways in apply the
        // same refusal.
        errors.clear();
        EXPECT_EQ(Resources::LoadTemplate(item.name), nullptr) << item.name;
        EXPECT_THAT(errors, SizeIs(1)) << item.name;
    }
    EXPECT_NE(Resources::Load<Settings>("Inside/Ok"), nullptr);
    EXPECT_NE(Resources::Load<Settings>("Alias"), nullptr);  // a link that stays inside is fine
}

// The target path starts with the root's own name and points at a child, so a copy has an inner
// reference to remap.
const char* kBulletTemplate = R"({"template": {
    "name": "Bullet",
    "components": [{"type": "Recorder", "fields": {"label": "bullet", "target": "Bullet/Trail"}}],
    "children": [{"name": "Trail"}]
}})";

TEST_F(ResourcesTest, TemplateFileIsBuiltOnceAsATemplateAndCopiesRemapTheirReferences) {
    Resource("Bullet.json", kBulletTemplate);
    GameObject* bullet = Resources::LoadTemplate("Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->isTemplate());
    EXPECT_EQ(Resources::LoadTemplate("Bullet"), bullet);
    // Building a template runs no hooks; the two entries expected below come from the copy alone.
    EXPECT_THAT(HookLog(), IsEmpty());

    GameObject& copy = engine.Instantiate(*bullet);
    EXPECT_EQ(copy.name(), "Bullet(Clone)");
    // The copy's target is its own Trail child, not the one in the template.
    EXPECT_EQ(copy.GetComponent<Recorder>()->target.get(), &copy.transform().GetChild(0)->gameObject());
    EXPECT_THAT(HookLog(), ElementsAre("bullet.Awake", "bullet.OnEnable"));
}

TEST_F(ResourcesTest, TemplatesLiveAcrossSceneReloadsAndAreReadAgainForANewEngine) {
    Resource("Bullet.json", kBulletTemplate);
    Ref<GameObject> bullet = Resources::LoadTemplate("Bullet");
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [{"name": "A"}]})"));
    // The reload is only requested here; the following Step carries it out.
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_TRUE(bullet);
    EXPECT_EQ(Resources::LoadTemplate("Bullet"), bullet.get());

    Engine next;
    // The new engine has become the current one and needs the folder and sink set for it too.
    UseTheTestFolder();
    EXPECT_FALSE(bullet);  // not this engine's
    GameObject* again = Resources::LoadTemplate("Bullet");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->engine(), &next);
}

// The scene's own Link field triggers the first read, so the template is built in the middle of a
// scene load and still must not be dropped along with that scene.
TEST_F(ResourcesTest, ATemplateFirstReadWhileASceneLoadsOutlivesThatScene) {
    Resource("Bullet.json", kBulletTemplate);
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [{"name": "Gun",
        "components": [{"type": "Tests.Link", "fields": {"prefab": {"template": "Bullet"}}}]}]})"));
    Ref<GameObject> bullet = engine.FindObjectOfType<Link>()->prefab;
    ASSERT_TRUE(bullet);
    engine.RequestSceneReload();
    engine.Step();
    EXPECT_TRUE(bullet);
    // Link is looked up again, because the reload builds the scene's objects anew; its field
    // resolves to the same template as before.
    EXPECT_EQ(engine.FindObjectOfType<Link>()->prefab.get(), bullet.get());
}

// Gun names Shell and Shell names Gun. Unlike a data asset that refers to itself, such a ring of
// templates is allowed and both ends must meet in the same two objects.
TEST_F(ResourcesTest, TemplatesMayReferToEachOtherAndDataAssetsToTemplates) {
    Resource("Gun.json",
             R"({"template": {"components": [{"type": "Tests.Link", "fields": {"prefab": {"template": "Shell"}}}]}})");
    Resource("Shell.json",
             R"({"template": {"components": [{"type": "Tests.Link", "fields": {"prefab": {"template": "Gun"}}}]}})");
    Resource("Game.json", R"({"type": "Tests.Settings", "fields": {"prefab": {"template": "Gun"}}})");
    Settings* settings = Resources::Load<Settings>("Game");
    ASSERT_NE(settings, nullptr);
    GameObject* gun = Resources::LoadTemplate("Gun");
    EXPECT_EQ(settings->prefab.get(), gun);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->name(), "Gun");  // named after the file when the tree has no name
    GameObject* shell = gun->GetComponent<Link>()->prefab.get();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell, Resources::LoadTemplate("Shell"));
    EXPECT_EQ(shell->GetComponent<Link>()->prefab.get(), gun);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ResourcesTest, ABadTemplateFileIsReportedLeavesNothingAndIsReadAgainOnceFixed) {
    Resource("Bad.json", R"({"template": {"name": "Bad", "children": [{"name": "Child",
        "components": [{"type": "Recorder", "fields": {"target": "Bad/Nowhere"}}]}]}})");
    EXPECT_EQ(Resources::LoadTemplate("Bad"), nullptr);
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], HasSubstr("Bad.json: template Bad/Child: Recorder.target: no object at \"Bad/Nowhere\""));
    // Same name, corrected content. The load succeeds only if the earlier failure was not
    // remembered.
    Resource("Bad.json", R"({"template": {"name": "Bad"}})");
    EXPECT_NE(Resources::LoadTemplate("Bad"), nullptr);
}

// A reader asks the store for each name once, until the store says a name may now find another.
TEST_F(ResourcesTest, AReaderFindsEachNameByTypeAndAgainOnceTheStoreChanged) {
    auto settings = std::make_shared<Settings>();
    auto material = std::make_shared<Material>();
    // Two resources share one name and differ in type, so the field's type has to decide which one
    // is found.
    Resources::Keep("Both", settings);
    Resources::Keep("Both", material);
    SceneReader reader(&engine, "fields");
    Settings target;
    reader.LoadFields(target, {{"material", "Both"}, {"fallback", "Both"}}, "target");
    EXPECT_EQ(target.material, material.get());
    EXPECT_EQ(target.fallback, settings.get());

    auto replaced = std::make_unique<Material>();
    // Taken before the move, after which the unique_ptr is empty.
    Material* replacement = replaced.get();
    Resources::Add("Both", std::move(replaced));
    // The same reader is used again on purpose: it must drop its earlier answer for "Both" and
    // find the replacement.
    reader.LoadFields(target, {{"material", "Both"}}, "target");
    EXPECT_EQ(target.material, replacement);
}

// The first half loads a scene whose fields name a material and a picture; the second expects a
// missing picture to throw and leave no objects.
TEST_F(ResourcesTest, SceneFieldsNameResourcesAndAMissingOneFailsTheLoad) {
    Resource("Brick.json", R"({"type": "Material", "fields": {"color": [0, 0, 1]}})");
    WritePicture("Coin.png", 4, 4);
    const auto scene = folder.Write("scene.json", R"({"objects": [{"name": "Wall", "components": [
        {"type": "Tests.Painter", "fields": {"material": "Brick", "pictures": ["Coin", null]}}]}]})");
    LoadSceneFile(engine, scene);
    auto* painter = engine.FindObjectOfType<Painter>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->material, Resources::Load<Material>("Brick"));
    EXPECT_THAT(painter->pictures, ElementsAre(Resources::Load<Sprite>("Coin"), nullptr));

    // A fresh engine, so the empty object list checked at the end can only be the result of the
    // failed load.
    Engine other;
    UseTheTestFolder();
    const auto broken = folder.Write("broken.json", R"({"objects": [{"name": "Wall", "components": [
        {"type": "Tests.Painter", "fields": {"pictures": ["Coin", "Gold"]}}]}]})");
    // Coin at index 0 resolves, so the message has to point at index 1, after the file, object and
    // field.
    EXPECT_THAT([&] { LoadSceneFile(other, broken); },
                ::testing::ThrowsMessage<SceneError>(
                    HasSubstr(broken.string() + ": Wall: Painter.pictures[1]: no Sprite resource named \"Gold\"")));
    EXPECT_TRUE(other.rootObjects().empty());
    EXPECT_THAT(errors, IsEmpty()) << "the scene error is the one report";
}

}  // namespace
}  // namespace engine::testing
