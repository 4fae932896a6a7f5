// {"$build": ...} values in scene files: made by their builders on every load, anywhere a value goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Recorder.h"
#include "platform/scene/SceneBuilders.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

// Reads its words from a file beside the scene: an object named after the file's text, or the text.
SceneBuilt FromFile(const SceneBuildRequest& request) {
    // The path is relative to the scene file's folder, so "../words/a.txt" in scenes/scene.json
    // leads to words/a.txt.
    const auto file = request.sceneFile.parent_path() / request.arguments.at("file").get<std::string>();
    std::ifstream in(file);
    std::string word;
    // The read skips white space and fails for a missing file as well as an empty one, so both end
    // in this error. The refusal test uses an empty file.
    if (!(in >> word)) throw std::runtime_error(file.string() + ": no word");
    // The first member is the value made, the second a token for the state of its source. Without
    // a "name" the value is the plain word, as a label field needs.
    if (!request.arguments.contains("name")) return {word, word};
    // A copy, so that setting the name and label leaves the shared part as it was.
    json made = request.parts.at("Shape");
    made["name"] = request.arguments.at("name");
    // The part gives its component no "fields", so operator[] creates that object here.
    made["components"][0]["fields"]["label"] = word + " at " + request.objectPath;
    if (word == request.previousToken) return {std::nullopt, word};  // what it made last is still good
    return {made, word};
}

class SceneBuildersTest : public ::testing::Test {
protected:
    // The fixture is constructed anew for each test, so within one process the same name is
    // registered repeatedly, and Register has to allow that.
    SceneBuildersTest() { SceneBuilders::Register("Tests.FromFile", &FromFile); }
    Recorder* RecorderAt(const char* path) {
        GameObject* object = engine.FindObjectByName(path);
        return object ? object->GetComponent<Recorder>() : nullptr;
    }
    // Writes the scene without loading it. The word files must exist before the load, and
    // Labelled's target resolves only once Built has been made with the part's child Inside.
    std::filesystem::path Scene() {
        return folder.Write("scenes/scene.json", R"({
          "parts": {"Shape": {"components": [{"type": "Recorder"}], "children": [{"name": "Inside"}]}},
          "objects": [
            {"name": "Level", "children": [{"$build": "Tests.FromFile", "file": "../words/a.txt", "name": "Built"}]},
            {"name": "Labelled", "components": [{"type": "Recorder", "fields": {
              "label": {"$build": "Tests.FromFile", "file": "../words/b.txt"}, "target": "Level/Built/Inside"}}]}
          ]})");
    }
    TempFolder folder;
    Engine engine;
};

TEST_F(SceneBuildersTest, BuildsObjectsAndFieldValuesFromTheirSourcesOnEveryLoad) {
    folder.Write("words/a.txt", "alpha");
    folder.Write("words/b.txt", "beta");
    LoadSceneFile(engine, Scene());
    ASSERT_NE(RecorderAt("Level/Built"), nullptr);
    EXPECT_EQ(RecorderAt("Level/Built")->label, "alpha at Level/Built");
    EXPECT_EQ(RecorderAt("Labelled")->label, "beta");
    EXPECT_EQ(RecorderAt("Labelled")->target.get(), engine.FindObjectByName("Level/Built/Inside"))
        << "fields may refer into built objects";

    folder.Write("words/a.txt", "gamma");  // the scene file itself is unchanged
    // This only asks for the reload. Step carries it out and rebuilds the objects, so they are
    // looked up again below.
    engine.RequestSceneReload();
    engine.Step();
    ASSERT_NE(RecorderAt("Level/Built"), nullptr);
    EXPECT_EQ(RecorderAt("Level/Built")->label, "gamma at Level/Built");
    EXPECT_EQ(RecorderAt("Labelled")->label, "beta");
}

TEST_F(SceneBuildersTest, ARefusalFailsTheWholeLoadNamingTheSceneTheObjectAndTheReason) {
    folder.Write("words/a.txt", "alpha");
    folder.Write("words/b.txt", "");
    const auto scene = Scene();
    // The path in the message keeps its "scenes/.." because FromFile joins the pieces without
    // normalising them.
    EXPECT_THAT([&] { LoadSceneFile(engine, scene); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("scene.json: Labelled: " +
                                                               (folder / "scenes/../words/b.txt").string() + ": no word")));
    EXPECT_TRUE(engine.rootObjects().empty()) << "nothing of the scene is left";

    folder.Write("words/b.txt", "beta");
    LoadSceneFile(engine, scene);
    // The scene loaded just before was good, yet a failed reload must not leave it in place.
    folder.Write("words/b.txt", "");
    engine.RequestSceneReload();
    EXPECT_THAT([&] { engine.Step(); }, ::testing::ThrowsMessage<SceneError>(HasSubstr("no word")));
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(SceneBuildersTest, AnUnknownBuilderIsAnError) {
    const auto scene = folder.Write("scene.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Recorder", "fields": {"label": {"$build": "Tests.Nobody"}}}]}]})");
    EXPECT_THAT([&] { LoadSceneFile(engine, scene); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("scene.json: A: no scene builder named \"Tests.Nobody\"")));
}

}  // namespace
}  // namespace engine::testing
