// The command line: usage errors, help, and headless scene runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "support/TempFolder.h"

namespace {

// Calls the command line as a function and checks the exit code and what lands on each output
// stream. Bad arguments give 2 with the usage text on the error stream, a scene that can't be
// loaded gives 1 with its name, and help or a finished run gives 0. The fixture supplies a
// temporary folder for scene files and preferences. The parameterised test after it puts the same
// option mistakes to several commands and expects the same form of answer from each.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Call(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

class CommandLineTest : public ::testing::Test {
protected:
    // Only a path is made here, not a file. Tests that run a scene pass it with --prefs, so they
    // don't use the default store.
    void SetUp() override {
        prefs = (folder / "prefs.db").string();
    }

    // Replaces a file of the same name and returns the full path as a string, ready to follow
    // --scene.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    engine::testing::TempFolder folder;
    std::string prefs;
};

TEST_F(CommandLineTest, BadArgumentsPrintUsageAndExitTwo) {
    // Each case breaks a different rule: no command, an unknown one, a count below one, digits
    // followed by a letter, a negative seed, a missing value and an unknown option. "12x" matters
    // because a parser that stops at the first non-digit would accept it as 12.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fly"},
        {"run-scene", "--frames", "0"},
        {"run-scene", "--frames", "12x"},
        {"run-scene", "--seed", "-1"},
        {"run-scene", "--scene"},
        {"run-scene", "--colour", "red"},
    };
    for (const auto& args : cases) {
        Outcome run = Call(args);
        // The arguments are printed because all cases fail on this same line and could not be told
        // apart otherwise.
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: stillshot"), std::string::npos) << ::testing::PrintToString(args);
    }
}

// Help that was asked for is a normal result, so it exits 0 on standard output, unlike the usage
// text after a mistake.
TEST_F(CommandLineTest, HelpGoesToStandardOutput) {
    Outcome run = Call({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("run-scene"), std::string::npos);
    EXPECT_NE(run.out.find("prefs"), std::string::npos);
}

TEST_F(CommandLineTest, RunSceneRunsTheFramesAndSummarises) {
    std::string scene = Write("scene.json", R"({"objects": [{"name": "Root", "children": [{"name": "Child"}]}]})");
    Outcome run = Call({"run-scene", "--scene", scene, "--prefs", prefs, "--frames", "30", "--seed", "7"});
    ASSERT_EQ(run.code, 0) << run.err;
    // 30 frames at 30 per second make 1.00 s, and game time equals real time because nothing in
    // this scene changes the time scale. The count of 2 objects below is Root plus its child, so
    // nested objects are counted too.
    EXPECT_NE(run.out.find("frames     30 (1.00 s real, 1.00 s game"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("objects    2 (2 active), 0 components"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("seed       7"), std::string::npos);
}

// The arguments are valid here and the fault lies in the scene, hence exit code 1 instead of 2.
// The message has to name both the file and the unknown type so that the user can find the spot.
TEST_F(CommandLineTest, RunSceneReportsABadSceneAndExitsOne) {
    std::string scene =
        Write("broken.json", R"({"objects": [{"name": "Root", "components": [{"type": "NoSuchType"}]}]})");
    Outcome run = Call({"run-scene", "--scene", scene, "--prefs", prefs});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("broken.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("NoSuchType"), std::string::npos) << run.err;

    // The folder is new for each test, so this file is certain not to exist.
    Outcome missing = Call({"run-scene", "--scene", (folder / "absent.json").string(), "--prefs", prefs});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("absent.json"), std::string::npos) << missing.err;
}

TEST_F(CommandLineTest, TheShippedSceneRuns) {
    // No --scene is given, so this also covers the default scene path. The preferences still go to
    // the temporary folder.
    Outcome run = Call({"run-scene", "--prefs", prefs, "--frames", "10"});
    EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace

// Every command walks its options through one parser and answers bad ones the same way.
struct BadOptionCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two cases may share it.
    std::string name;
    std::vector<std::string> args;
    // The text that must directly follow "stillshot", the command and a colon in the error output.
    std::string problem;
};

void PrintTo(const BadOptionCase& c, std::ostream* out) { *out << c.name; }

class CommandOptionTest : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(CommandOptionTest, IsRefusedWithTheCommandNameAndUsage) {
    const BadOptionCase& c = GetParam();
    Outcome run = Call(c.args);
    EXPECT_EQ(run.code, 2);
    // Builds the full message from the case: for SimNoValue it looks for "stillshot sim: option
    // --trace needs a value". The first argument must therefore be the command's name.
    EXPECT_NE(run.err.find("stillshot " + c.args[0] + ": " + c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The prefs cases put the option before the subcommand. With "--prefs x.db" alone, the path is
// taken as the option's value and nothing is left over to be the command.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandOptionTest,
    ::testing::Values(BadOptionCase{"RunSceneUnknown", {"run-scene", "--colour", "red"}, "unknown option '--colour'"},
                      BadOptionCase{"SimUnknown", {"sim", "--colour", "red"}, "unknown option '--colour'"},
                      BadOptionCase{"PrefsUnknown", {"prefs", "--colour", "red", "list"}, "unknown option '--colour'"},
                      BadOptionCase{"RunSceneNoValue", {"run-scene", "--seed"}, "option --seed needs a value"},
                      BadOptionCase{"SimNoValue", {"sim", "--trace"}, "option --trace needs a value"},
                      BadOptionCase{"PrefsNoValue", {"prefs", "--prefs"}, "option --prefs needs a value"},
                      BadOptionCase{"RunSceneStrayWord", {"run-scene", "now"}, "unexpected argument 'now'"},
                      BadOptionCase{"SimStrayWord", {"sim", "--frames", "3", "now"}, "unexpected argument 'now'"},
                      BadOptionCase{"PrefsNoCommand", {"prefs", "--prefs", "x.db"}, "no command given"}),
    [](const ::testing::TestParamInfo<BadOptionCase>& param) { return param.param.name; });
