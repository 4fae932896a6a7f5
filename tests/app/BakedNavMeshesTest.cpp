// The nav meshes shipped baked ahead: there for every level of the shipped scenes, equal to a bake
// of them now, and giving the same runs as baking does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BakedNavMeshes.h"
#include "CommandLine.h"
#include "RunSceneCommand.h"
#include "platform/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the navmesh command and the files it keeps, by running the command line inside the test
// process and looking at its exit code and both output streams. The shipped files are only read;
// the writing test works in a temporary folder, where it breaks the set on purpose and has the
// command report and then mend it. The last test plays the same autoplay run with and without
// baked files and compares the traces byte for byte. Both the check and the runs load the shipped
// data through the resource root that the fixture sets and later restores.
struct Outcome {
    int code;
    std::string out, err;
};

Outcome Stillshot(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

// Binary mode keeps the bytes as they are. A file that can't be opened reads as empty, so callers
// that compare two results must rule out both being missing.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const fs::path kData = STILLSHOT_DATA_DIR;

class BakedNavMeshesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(kData / "resources");
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
    }

    fs::path savedRoot = engine::Resources::root();
    engine::testing::TempFolder folder;
};

TEST_F(BakedNavMeshesTest, EveryShippedLevelHasItsFileAndItIsWhatABakeGivesNow) {
    // Both scenes are checked even if the first is out of date, so one test run names all the
    // commands needed to mend them.
    for (const char* scene : {"main.json", "autoaim.json"}) {
        const fs::path file = kData / "scenes" / scene;
        const Outcome check = Stillshot({"navmesh", "--check", "--scene", file.string()});
        EXPECT_EQ(check.code, 0) << "the baked nav meshes of " << file.string()
                                 << " are out of date; run: stillshot navmesh --write --scene " << file.string()
                                 << "\n"
                                 << check.err;
    }
}

TEST_F(BakedNavMeshesTest, WritingMakesTheFolderHoldExactlyTheLevelsFiles) {
    const std::string scene = (kData / "scenes" / "autoaim.json").string();
    const fs::path meshes = folder / "meshes";
    // Naming the folder keeps the command away from the shipped meshes.
    const std::vector<std::string> write = {"navmesh", "--write", "--scene", scene, "--folder", meshes.string()};
    const std::vector<std::string> check = {"navmesh", "--check", "--scene", scene, "--folder", meshes.string()};
    ASSERT_EQ(Stillshot(write).code, 0);
    EXPECT_EQ(Stillshot(check).code, 0) << Stillshot(check).err;
    // This loop goes over the shipped files, so it finds missing or different ones but not extra
    // ones in the new folder; the check just above covers those.
    for (const fs::directory_entry& shipped : fs::directory_iterator(BakedNavMeshFolder(scene))) {
        EXPECT_EQ(Read(shipped.path()), Read(meshes / shipped.path().filename())) << shipped.path();
    }

    // A level's file gone, and one no level bakes to: both named, with the command that mends them.
    const fs::path kept = fs::directory_iterator(meshes)->path();
    // One rename makes both faults at once: a level loses its file, and a file appears under a
    // name that belongs to no level.
    fs::rename(kept, meshes / "0000000000000000.navmesh");
    const Outcome stale = Stillshot(check);
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.err.find("level index 0 (Level 00): no baked nav mesh " + kept.string()), std::string::npos)
        << stale.err;
    EXPECT_NE(stale.err.find("0000000000000000.navmesh: no level of"), std::string::npos) << stale.err;
    EXPECT_NE(stale.err.find("run: stillshot navmesh --write --scene " + scene), std::string::npos) << stale.err;

    // The second write has to bring back the missing file and also delete the stray one, which the
    // last line confirms.
    ASSERT_EQ(Stillshot(write).code, 0);
    EXPECT_EQ(Stillshot(check).code, 0);
    EXPECT_FALSE(fs::exists(meshes / "0000000000000000.navmesh"));
}

struct BadCall {
    const char* name;
    std::vector<std::string> args;
    int code;
    // Only a part of the error text, searched for anywhere in it, so the wording around it may
    // change.
    const char* says;
};

void PrintTo(const BadCall& call, std::ostream* out) { *out << call.name; }

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second copy
// of the GoogleTest base class beside the fixture's own.
class NavMeshCommandRefusesTest : public BakedNavMeshesTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(NavMeshCommandRefusesTest, WithTheReason) {
    const Outcome run = Stillshot(GetParam().args);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Exit code 2 stands for a call that makes no sense as written, and 1 for a well-formed call whose
// scene can't be read. The path ending in ".." is refused before any scene is loaded, because no
// folder name can be made from it.
INSTANTIATE_TEST_SUITE_P(
    Calls, NavMeshCommandRefusesTest,
    ::testing::Values(BadCall{"NoMode", {"navmesh"}, 2, "say --write or --check"},
                      BadCall{"BothModes", {"navmesh", "--write", "--check"}, 2, "say --write or --check"},
                      BadCall{"SceneNamedDotDot", {"navmesh", "--check", "--scene", "/tmp/.."}, 2, "no folder"},
                      BadCall{"NoSuchScene", {"navmesh", "--check", "--scene", "/nonexistent/x.json"}, 1,
                              "/nonexistent/x.json"}),
    [](const ::testing::TestParamInfo<BadCall>& param) { return std::string(param.param.name); });

// A copy of the shipped data under another name has no baked meshes: it bakes every level.
TEST_F(BakedNavMeshesTest, ARunGoesTheSameWithAndWithoutTheBakedFiles) {
    // Levels and resources are linked, so both runs read the very same data and only the scene's
    // name and place differ.
    for (const char* part : {"levels", "resources"}) fs::create_directory_symlink(kData / part, folder / part);
    fs::create_directories(folder / "scenes");
    fs::copy_file(kData / "scenes" / "main.json", folder / "scenes" / "unbaked-main.json");
    // If this folder existed, both runs could take baked meshes and the comparison would prove
    // nothing.
    ASSERT_FALSE(fs::exists(BakedNavMeshFolder(folder / "scenes" / "unbaked-main.json")));

    // Each run gets its own trace file. The level, the length and the seed are fixed here, so the
    // scene path is the only thing that changes between the two runs.
    auto trace = [&](const fs::path& scene, const std::string& name) {
        const fs::path file = folder / name;
        const Outcome run = Stillshot({"sim", "--scene", scene.string(), "--autoplay", "--level", "5", "--seconds", "12",
                                 "--seed", "3", "--trace", file.string()});
        EXPECT_EQ(run.code, 0) << run.err;
        return Read(file);
    };
    const std::string baked = trace(kData / "scenes" / "main.json", "baked.jsonl");
    const std::string unbaked = trace(folder / "scenes" / "unbaked-main.json", "unbaked.jsonl");
    // Two missing or empty traces would also be equal, so a minimum size shows that the run was
    // really recorded.
    EXPECT_GT(baked.size(), 1000u);
    EXPECT_EQ(baked, unbaked);
}

}  // namespace
