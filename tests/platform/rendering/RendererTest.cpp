// Renderers: shared materials and per-renderer copies, main textures, scene files, copies
// made by Instantiate, and what a render backend is handed (renderers and outlines).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Outline.h"
#include "platform/rendering/RenderServer.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points the global resource root at a temporary folder holding two pictures and the material
// "Skin", which names "Red" as its texture. Tests reach these through Skin() and Picture().
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(folder.path() / "resources");
        std::filesystem::create_directories(Resources::root());
        for (const char* name : {"Red", "Blue"}) WritePicture(name);
        folder.Write("resources/Skin.json",
                     R"({"type": "Material", "fields": {"color": "#808080", "texture": "Red"}})");
    }
    void TearDown() override {
        // Drops what was loaded from the temporary folder, so that a later test does not get this
        // test's resources under the same names.
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    void WritePicture(const std::string& name) {
        // One pixel of three channels, so a row is 3 bytes long, which is the last argument below.
        const unsigned char pixel[3] = {200, 10, 10};
        ASSERT_TRUE(stbi_write_png((Resources::root() / (name + ".png")).string().c_str(), 1, 1, 3, pixel, 3));
    }
    // Loading has to return the same object each time, because the tests compare these pointers to
    // tell the shared material from a copy.
    static Material* Skin() { return Resources::Load<Material>("Skin"); }
    static Sprite* Picture(const char* name) { return Resources::Load<Sprite>(name); }
    // The default argument is evaluated on each call and gives one slot holding the shared
    // material; pass an empty list for a renderer with no slots.
    template <class T>
    T& Add(const char* name, std::vector<Material*> materials = {Skin()}) {
        auto& renderer = engine.CreateObject(name).AddComponent<T>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    // Initialised when the fixture is built, before SetUp changes the root.
    std::filesystem::path savedRoot = Resources::root();
    TempFolder folder;
    Engine engine;
};

TEST_F(RendererTest, AMaterialsMainTextureComesFromItsNameUntilOneIsSet) {
    Material& skin = *Skin();
    EXPECT_EQ(skin.mainTexture(), Picture("Red"));
    // Only the name changes here, so the texture found for "Red" must not be kept and returned
    // again.
    skin.texture = "Blue";
    EXPECT_EQ(skin.mainTexture(), Picture("Blue"));
    // Setting a texture also writes its name back, so the field and the texture stay in step;
    // setting null empties the name.
    skin.SetMainTexture(Picture("Red"));
    EXPECT_EQ(skin.texture, "Red");
    skin.texture = "Missing";
    EXPECT_EQ(skin.mainTexture(), nullptr);
    skin.SetMainTexture(nullptr);
    EXPECT_EQ(skin.texture, "");
}

TEST_F(RendererTest, ChangesToARenderersOwnMaterialShowOnThatRendererOnly) {
    auto& arms = Add<SkinnedMeshRenderer>("Arms");
    auto& other = Add<SkinnedMeshRenderer>("Other");
    EXPECT_EQ(arms.drawnMaterial(0), Skin());  // no copy until asked for one

    // The first call makes the copy and puts it in the slot; later calls return that same copy, so
    // changes made through it add up.
    Material* own = arms.material();
    ASSERT_NE(own, Skin());
    EXPECT_EQ(arms.material(), own);
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(own->color, Skin()->color);
    own->SetMainTexture(Picture("Blue"));
    own->color = Color::red();

    EXPECT_EQ(arms.drawnMaterial(0)->mainTexture(), Picture("Blue"));
    // The copy changes what is drawn but not what counts as shared: the slot still remembers Skin.
    EXPECT_EQ(arms.sharedMaterial(), Skin());
    EXPECT_EQ(Skin()->mainTexture(), Picture("Red"));
    EXPECT_NE(Skin()->color, Color::red());
    EXPECT_EQ(other.drawnMaterial(0), Skin());

    arms.SetSharedMaterial(Skin());  // a new material for the slot drops the copy
    EXPECT_EQ(arms.drawnMaterial(0), Skin());
}

TEST_F(RendererTest, EverySlotGetsItsOwnCopyAndEmptySlotsStayEmpty) {
    auto& body = Add<MeshRenderer>("Body", {Skin(), nullptr, Skin()});
    // Slots 0 and 2 hold the same shared material but must get two separate copies, while the null
    // slot is passed over.
    const std::vector<Material*> own = body.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], own[2]);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_EQ(body.material(), own[0]);
    EXPECT_EQ(body.drawnMaterial(2), own[2]);
    // Index 3 is past the last slot and gives null, as does material() on a renderer with no
    // slots.
    EXPECT_EQ(body.drawnMaterial(3), nullptr);
    EXPECT_EQ(Add<MeshRenderer>("Bare", {}).material(), nullptr);
}

TEST_F(RendererTest, SceneFileRenderersShareTheirMaterialsAndCopiesStartFromTheSharedOnes) {
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [
        {"name": "Rig", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["Skin"]}},
                                       {"type": "Outline", "enabled": false, "fields": {"color": "#FFFF00", "width": 4}}]}
      ]})"));
    GameObject& rig = *engine.FindObjectByName("Rig");
    auto& renderer = *rig.GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(renderer.sharedMaterial(), Skin());
    // A lookup by the base type has to find the derived component.
    EXPECT_EQ(rig.GetComponent<Renderer>(), &renderer);
    EXPECT_EQ(rig.GetComponent<Outline>()->width, 4);
    // The colour text has no alpha part, so alpha comes out as 1.
    EXPECT_EQ(rig.GetComponent<Outline>()->color, Color(1, 1, 0, 1));

    renderer.material()->SetMainTexture(Picture("Blue"));
    // The rig now draws its own copy with the blue picture. The instance must start again from the
    // shared material and not take over that copy.
    GameObject& copy = engine.Instantiate(rig);
    EXPECT_EQ(copy.GetComponent<SkinnedMeshRenderer>()->drawnMaterial(0), Skin());
}

// Keeps what it was last handed.
class RecordingBackend : public RenderBackend {
public:
    std::vector<std::string> renderers;
    std::vector<std::string> outlines;
    int frames = 0;
    void Draw(const DrawList& list) override {
        ++frames;
        // Cleared on each call, so the lists describe the latest frame only, while frames keeps
        // counting. Names are stored instead of pointers, so they can be checked after the objects
        // change.
        renderers.clear();
        outlines.clear();
        for (const Renderer* renderer : list.renderers) renderers.push_back(renderer->name());
        for (const Outline* outline : list.outlines) outlines.push_back(outline->name());
    }
};

TEST_F(RendererTest, TheBackendIsHandedEnabledRenderersAndOutlinesOfActiveObjectsEachFrame) {
    RecordingBackend backend;
    engine.Service<RenderServer>().SetBackend(&backend);
    Add<MeshRenderer>("Wall");
    auto& computer = Add<MeshRenderer>("Computer");
    auto& glow = computer.gameObject().AddComponent<Outline>();
    auto& hidden = Add<SkinnedMeshRenderer>("Mag");
    // This renderer is disabled on an active object, while "Gone" below has enabled components on
    // an inactive object. Both must be left out.
    hidden.SetEnabled(false);
    auto& gone = Add<MeshRenderer>("Gone");
    gone.gameObject().AddComponent<Outline>();
    gone.gameObject().SetActive(false);

    engine.Step();
    EXPECT_THAT(backend.renderers, ElementsAre("Wall", "Computer"));
    EXPECT_THAT(backend.outlines, ElementsAre("Computer"));

    glow.SetEnabled(false);
    hidden.SetEnabled(true);
    engine.Step();
    // "Mag" takes its place in creation order once it is enabled.
    EXPECT_THAT(backend.renderers, ElementsAre("Wall", "Computer", "Mag"));
    EXPECT_THAT(backend.outlines, IsEmpty());

    glow.SetEnabled(true);
    engine.Step();
    EXPECT_THAT(backend.outlines, ElementsAre("Computer"));

    // The backend is a local and is destroyed before the fixture's engine, so it is detached
    // first. The fourth step then draws nothing and the count stays at 3.
    engine.Service<RenderServer>().SetBackend(nullptr);
    engine.Step();
    EXPECT_EQ(backend.frames, 3);
}

}  // namespace
}  // namespace engine::testing
