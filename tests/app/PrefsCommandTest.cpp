// The prefs command: reading and editing the preference file from the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    // Runs `prefs --prefs <temp file> words...`.
    Result Run(std::vector<std::string> words) {
        words.insert(words.begin(), {"--prefs", file_.string()});
        return RunRaw(words);
    }
    // Adds no file of its own, so tests can pass an option list that is itself wrong, or another
    // file.
    static Result RunRaw(std::vector<std::string> words) {
        words.insert(words.begin(), "prefs");
        std::ostringstream out, err;
        const int code = RunCommandLine(words, out, err);
        return {code, out.str(), err.str()};
    }

    testing::TempFolder folder_;
    // Must stay below folder_, since members are initialised in the order they are declared.
    // Naming the path creates nothing; the bad-argument test relies on that when it expects no
    // file.
    std::filesystem::path file_ = folder_ / "prefs.db";
};

TEST_F(PrefsCommandTest, SetThenGetEachKind) {
    // The lowest 32-bit int, so the sign and the full range have to survive being parsed, stored
    // and printed.
    EXPECT_EQ(Run({"set", "TotalCoins", "-2147483648"}).code, 0);
    EXPECT_EQ(Run({"set-float", "volume", "0.1"}).code, 0);
    EXPECT_EQ(Run({"set-string", "Sound", "hello world"}).code, 0);

    EXPECT_EQ(Run({"get", "TotalCoins"}).out, "-2147483648\n");
    EXPECT_EQ(Run({"get", "volume"}).out, "0.1\n");
    EXPECT_EQ(Run({"get", "Sound"}).out, "hello world\n");
    // Reads the file with the store itself, so the value is shown to be saved as the float 0.1f
    // and not just printed as "0.1".
    EXPECT_EQ(PreferenceStore::Open(file_)->GetFloat("volume"), 0.1f);
}

TEST_F(PrefsCommandTest, MissingKeyExitsOneNamingTheKey) {
    const Result result = Run({"get", "LevelCount"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("\"LevelCount\""), std::string::npos) << result.err;
}

TEST_F(PrefsCommandTest, ListIsSortedByKeyWithKinds) {
    Run({"set", "b", "2"});
    Run({"set-string", "a", "tab\there"});
    Run({"set-float", "B", "1.5"});
    Run({"set", "CharacterGun10", "1"});
    Run({"set", "CharacterGun1", "1"});
    // Order is by character code, not by alphabet: "B" and "C" come before "a" and "b", and
    // "CharacterGun1" before the longer "CharacterGun10". The tab inside the stored text is
    // printed as a backslash and a t, so real tabs still separate the three columns.
    EXPECT_EQ(Run({"list"}).out,
              "B\tfloat\t1.5\n"
              "CharacterGun1\tint\t1\n"
              "CharacterGun10\tint\t1\n"
              "a\tstring\ttab\\there\n"
              "b\tint\t2\n");
}

TEST_F(PrefsCommandTest, ResetDeletesEveryKey) {
    Run({"set", "a", "1"});
    Run({"set-string", "b", "x"});
    EXPECT_EQ(Run({"reset"}).code, 0);
    EXPECT_EQ(Run({"list"}).out, "");
    EXPECT_TRUE(PreferenceStore::Open(file_)->Entries().empty());
}

TEST_F(PrefsCommandTest, ATextThatLooksLikeAnOptionIsKeptAsText) {
    // After the command word "--prefs" is a value like other text, although the same word in front
    // of the command is an option.
    EXPECT_EQ(Run({"set-string", "Name", "--prefs"}).code, 0);
    EXPECT_EQ(Run({"get", "Name"}).out, "--prefs\n");
}

TEST_F(PrefsCommandTest, BadArgumentsExitTwoWithUsageAndTouchNothing) {
    // Numbers must fill the whole word in plain form: no leading space or plus sign, no hex,
    // nothing left over. 2147483648 and -2147483649 lie one step outside the int range, and 1e39
    // is beyond the largest float, about 3.4e38.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"get"},
        {"list", "extra"},
        {"set", "k"},
        {"set", "k", "1", "2"},
        {"set", "k", "12abc"},
        {"set", "k", ""},
        {"set", "k", " 1"},
        {"set", "k", "+1"},
        {"set", "k", "0x10"},
        {"set", "k", "1.0"},
        {"set", "k", "2147483648"},
        {"set", "k", "-2147483649"},
        {"set-float", "k", "1.5x"},
        {"set-float", "k", ""},
        {"set-float", "k", "1e39"},
        {"set-float", "k", "nan"},
        {"set-float", "k", "inf"},
        {"set-string", "k"},
    };
    for (const auto& words : cases) {
        const Result result = Run(words);
        std::string joined;
        // Brackets make empty words and spaces visible: {"set", "k", ""} shows as [set][k][].
        for (const auto& word : words) joined += "[" + word + "]";
        EXPECT_EQ(result.code, 2) << joined;
        EXPECT_NE(result.err.find("usage: prefs"), std::string::npos) << joined;
    }
    // One look after the loop covers all the cases, as nothing earlier in this test writes to the
    // file.
    EXPECT_FALSE(std::filesystem::exists(file_));
    // These three go wrong in the options before the command: a missing value, an empty one and an
    // unknown name.
    EXPECT_EQ(RunRaw({"--prefs"}).code, 2);
    EXPECT_EQ(RunRaw({"--prefs", "", "list"}).code, 2);
    EXPECT_EQ(RunRaw({"--colour", "red", "list"}).code, 2);
}

TEST_F(PrefsCommandTest, WriteToAnUnusableFileFails) {
    // "file" is an ordinary file, so "file/prefs.db" has no folder to be created in, whatever
    // rights the user has. The arguments themselves are right, hence exit code 1 and not 2.
    testing::WriteBytes(folder_ / "file", "x");
    const Result result = RunRaw({"--prefs", (folder_ / "file/prefs.db").string(), "set", "a", "1"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("not saved"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace engine
