// Scene files that are not what they should be: every one is a clear error naming the file, and
// none crashes, hangs or eats memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Recorder.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneReader.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// `depth` objects, each the only child of the one before, the deepest carrying a component.
std::string NestedScene(int depth, const std::string& deepestFields = "{}") {
    // Brackets close in three places: the deepest object ends itself together with its component
    // list, the second loop adds one "]}" for each of the depth - 1 parents, and the last "]}"
    // ends the object list and the scene. Depth 2 gives n0 with the child n1 and one pass of the
    // second loop.
    std::string text = R"({"objects": [)";
    for (int level = 0; level < depth; ++level) {
        text += R"({"name": "n)" + std::to_string(level) + "\"";
        text += level + 1 < depth ? R"(, "children": [)"
                                  : R"(, "components": [{"type": "Recorder", "fields": )" + deepestFields + "}]}";
    }
    for (int level = 0; level + 1 < depth; ++level) text += "]}";
    return text + "]}";
}

struct HostileFile {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    // Makes the file at the path given and returns the path to load.
    std::function<std::filesystem::path(const TempFolder&)> make;
    std::string expected;
};

void PrintTo(const HostileFile& file, std::ostream* os) { *os << file.name; }

class HostileSceneFile : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileSceneFile, IsOneClearErrorNamingTheFile) {
    TempFolder folder;
    Engine engine;
    const std::filesystem::path file = GetParam().make(folder);
    try {
        LoadSceneFile(engine, file);
        FAIL() << "loaded";
    } catch (const SceneError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string() + ": "));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().expected));
    }
    EXPECT_TRUE(engine.rootObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSceneFile,
    ::testing::Values(
        HostileFile{"NumberTooLargeForADouble",
                    [](const TempFolder& f) {
                        return f.Write("s.json", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}");
                    },
                    "invalid JSON at line 2, column"},
        HostileFile{"Directory",
                    [](const TempFolder& f) {
                        std::filesystem::create_directory(f.path() / "scene.json");
                        return f.path() / "scene.json";
                    },
                    "a directory, not a regular file"},
        HostileFile{"Fifo",
                    [](const TempFolder& f) {
                        // Opening a FIFO for reading normally waits until something opens it for
                        // writing, and nothing here does, so a loader that opened it before
                        // checking its kind would hang.
                        mkfifo((f.path() / "scene.json").c_str(), 0600);
                        return f.path() / "scene.json";
                    },
                    "a FIFO, not a regular file"},
        HostileFile{"EndlessDevice",
                    [](const TempFolder& f) {
                        // Reads from /dev/zero reach no end. The expected message names the device
                        // and not the link, so the check must look at what the link leads to.
                        std::filesystem::create_symlink("/dev/zero", f.path() / "scene.json");
                        return f.path() / "scene.json";
                    },
                    "a character device, not a regular file"},
        HostileFile{"DeepJson",
                    [](const TempFolder& f) {
                        // The brackets match, so the text is well-formed JSON and its depth is the
                        // one reason to refuse it.
                        return f.Write("s.json", std::string(20000, '[') + std::string(20000, ']'));
                    },
                    "nested more than 512 deep"},
        HostileFile{"DeepObjects",
                    [](const TempFolder& f) { return f.Write("s.json", NestedScene(14000)); },
                    "nested more than 512 deep"},
        HostileFile{"ObjectsDeeperThanAllowed",
                    [](const TempFolder& f) {
                        // An object and its children list make two JSON levels, so 129 objects
                        // come to about 260 levels. That is under the JSON limit of 512, which
                        // leaves the object limit to refuse them.
                        return f.Write("s.json", NestedScene(SceneReader::kMaxObjectDepth + 1));
                    },
                    "objects are nested more than 128 deep"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(HostileSceneFileLimits, DeepestAllowedObjectLoadsAndErrorsNameItsWholePath) {
    TempFolder folder;
    Engine engine;
    LoadSceneFile(engine, folder.Write("ok.json", NestedScene(SceneReader::kMaxObjectDepth)));
    EXPECT_EQ(engine.rootObjects().size(), 1u);

    Engine other;
    // The error must join the names of the three levels as n0/n1/n2. What fails is the string
    // given for counter, an integer field.
    const auto bad = folder.Write("bad.json", NestedScene(3, R"({"counter": "many"})"));
    EXPECT_THAT([&] { LoadSceneFile(other, bad); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("bad.json: n0/n1/n2: Recorder.counter: ")));
}

TEST(HostileSceneFileLimits, FilesLargerThanTheCapAreRefused) {
    TempFolder folder;
    // 2000 blanks and the two braces make 2002 bytes; the cap counts blanks although they mean
    // nothing in JSON.
    const auto file = folder.Write("big.json", std::string(2000, ' ') + "{}");
    EXPECT_THAT([&] { ReadFileText(file, 1000); },
                ::testing::ThrowsMessage<SceneError>(HasSubstr("big.json: the file is 2002 bytes, more than the 1000")));
    // A file of just the cap's size is still read: the limit is inclusive.
    EXPECT_EQ(ReadFileText(file, 2002).size(), 2002u);
}

}  // namespace
}  // namespace engine::testing
