// `stillshot levels --check`: what it prints and how it exits, and the main scene's levels passing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "SceneCommand.h"
#include "level/LevelSceneFile.h"
#include "support/TempFolder.h"

namespace {

// parent_path() drops the last component of the data folder's path, so the fixtures are found
// beside this test's own data, under level/data/check. The macro has to be given without a
// trailing slash: parent_path() of "a/b/" is "a/b", not "a".
const std::filesystem::path kFixtures = std::filesystem::path(STILLSHOT_TEST_DATA_DIR).parent_path() / "level" / "data" / "check";

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Runs in this process through RunCommandLine, so the exit code comes back as a plain int and both
// streams end up in strings. The words are taken by value because the command's name is put in
// front of them.
Result RunLevels(std::vector<std::string> words) {
    words.insert(words.begin(), "levels");
    std::ostringstream out, err;
    const int code = RunCommandLine(words, out, err);
    return {code, out.str(), err.str()};
}

std::string Fixture(const std::string& name) { return (kFixtures / (name + ".level")).string(); }

// Every level the main scene plays, checked by name as the shipped check checks it.
TEST(LevelsCommandTest, EveryLevelOfTheMainScenePasses) {
    std::vector<std::string> words{"--check"};
    const LevelSceneFile scene = LevelSceneFile::Read(DefaultScenePath());
    for (const auto& file : scene.levelFiles()) words.push_back(file.string());
    // One word for "--check" and 24 for the files. A changed scene stops the test here, before the
    // summary text below is compared with the same number.
    ASSERT_EQ(words.size(), 1u + 24u);
    const Result result = RunLevels(words);
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "24 level files checked, no problems\n");
}

// With no files named, every level of every shipped scene is checked: the auto-aim levels too.
TEST(LevelsCommandTest, EveryShippedLevelPassesWhenNoFileIsNamed) {
    const Result result = RunLevels({"--check"});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    // Four more than the main scene's 24.
    EXPECT_EQ(result.out, "28 level files checked, no problems\n");
}

TEST(LevelsCommandTest, ASoundFileExitsZeroWithASummary) {
    const Result result = RunLevels({"--check", Fixture("good")});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    // The wording does not change for a single file, so "1 level files" is the exact text
    // expected.
    EXPECT_EQ(result.out, "1 level files checked, no problems\n");
}

TEST(LevelsCommandTest, PrintsEveryProblemOfEveryFileAndExitsOne) {
    const std::string good = Fixture("good"), edge = Fixture("open-to-the-void"), header = Fixture("bad-header");
    const Result result = RunLevels({"--check", good, edge, header});
    EXPECT_EQ(result.code, 1);
    // Problems come in the order the files were named, and within a file by line: 7:4 before 9:7.
    // The good file, though named first, adds nothing.
    EXPECT_EQ(result.out, edge + ":7:4: the floor here is open to the void: nothing stops a walker falling off\n" +
                              edge + ":9:7: the floor here is open to the void: nothing stops a walker falling off\n" +
                              header + ":4:1: unknown key \"colour\"\n");
    // The void file has two problems and the header file one, hence 3 in 2 of 3. This total goes
    // to standard error, while the summary of a run without problems goes to standard output.
    EXPECT_EQ(result.err, "stillshot levels: 3 problems in 2 of 3 level files\n");
}

struct BadCall {
    const char* name;
    std::vector<std::string> words;
    int code;
    std::string message;  // the start of what is said on standard error
};

// Found by googletest through argument-dependent lookup, so it has to stay in the namespace of
// BadCall. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCall& call, std::ostream* out) { *out << call.name; }

class LevelsCommandBadCallTest : public ::testing::TestWithParam<BadCall> {};

TEST_P(LevelsCommandBadCallTest, IsRefusedWithAClearMessage) {
    const Result result = RunLevels(GetParam().words);
    EXPECT_EQ(result.code, GetParam().code);
    EXPECT_EQ(result.out, "");
    // Compares just the opening of the text, so the usage lines after "usage: levels" may change
    // freely. substr() clamps its length, so an error text that is too short fails the comparison
    // and does not throw.
    EXPECT_EQ(result.err.substr(0, GetParam().message.size()), GetParam().message) << result.err;
}

// A call that cannot be carried out exits 2, which keeps it apart from the 1 of a check that found
// problems. The lambda turns each name into part of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Calls, LevelsCommandBadCallTest,
    ::testing::Values(BadCall{"NoCheck", {}, 2, "stillshot levels: nothing to do: say --check\nusage: levels"},
                      BadCall{"UnknownOption", {"--fix"}, 2, "stillshot levels: unknown option '--fix'\nusage: levels"},
                      BadCall{"MissingFile", {"--check", "no/such.level"}, 2, "stillshot levels: no/such.level: no such file\n"},
                      BadCall{"Folder", {"--check", kFixtures.string()}, 2,
                              "stillshot levels: " + kFixtures.string() + ": not a regular file\n"}),
    [](const ::testing::TestParamInfo<BadCall>& param) { return param.param.name; });

}  // namespace
