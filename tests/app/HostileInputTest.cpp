// The command line given what a careless or hostile user might give it: every case is a clear
// message and an exit code, never a crash, a hang or a renamed file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "platform/prefs/FaultySqliteFiles.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

// Gives the command line bad paths, odd file types, damaged data and failing writes, and expects a
// clear message and a fixed exit code each time. The parameterised cases build their arguments,
// and any files these need, in a temporary folder of their own, then look for one expected text in
// the error output. The separate tests below cover preference stores: one damaged on disk, one
// holding invalid text and one that can't be written at exit. These run several commands in a row
// on the same file, so the order of their calls matters.
struct Result {
    int code;
    std::string out;
    std::string err;
};

Result Call(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

// A scene with nothing in it: runs in no time, writes no preference.
std::string EmptyScene(const testing::TempFolder& folder) {
    const auto file = folder / "empty.json";
    testing::WriteBytes(file, R"({"objects": []})");
    return file.string();
}

struct HostileCall {
    const char* name;
    // Builds the arguments in a fresh folder.
    std::function<std::vector<std::string>(const testing::TempFolder&)> args;
    // In the cases below, a bad preference path or script gives 2 and a bad scene gives 1.
    int code;
    std::string expected;  // in the error output; "{}" stands for the folder
};

void PrintTo(const HostileCall& call, std::ostream* os) { *os << call.name; }

class HostileCommandLine : public ::testing::TestWithParam<HostileCall> {};

TEST_P(HostileCommandLine, ExitsWithAClearMessage) {
    // The argument builder runs here and not when the cases are registered, so whatever it creates
    // lies in this folder and goes away with it.
    testing::TempFolder folder;
    const Result result = Call(GetParam().args(folder));
    EXPECT_EQ(result.code, GetParam().code) << result.err;
    std::string expected = GetParam().expected;
    // Replaces the first "{}" only, so that "{}/script" becomes the path inside this folder. Texts
    // about device files have no placeholder and stay as they are.
    if (const auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, folder.path().string());
    EXPECT_NE(result.err.find(expected), std::string::npos) << result.err;
    // A path that is refused must be left where it is; this is the name a preference file gets
    // when it is set aside as damaged.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.damaged-1"));
}

// Puts a directory where the preference file is expected and returns its path, so the same call
// both creates the fault and names it.
std::string Directory(const testing::TempFolder& folder) {
    std::filesystem::create_directory(folder / "prefs.db");
    return (folder / "prefs.db").string();
}

std::string Script(const testing::TempFolder& folder, const std::string& text) {
    testing::WriteBytes(folder / "script.json", text);
    return (folder / "script.json").string();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCommandLine,
    ::testing::Values(
        HostileCall{"RunSceneEmptyPrefs", [](const auto&) { return std::vector<std::string>{"run-scene", "--prefs", ""}; },
                    2, "--prefs needs a file path"},
        HostileCall{"SimEmptyPrefs", [](const auto&) { return std::vector<std::string>{"sim", "--prefs", ""}; }, 2,
                    "--prefs needs a file path"},
        HostileCall{"SimPrefsDirectory",
                    [](const auto& f) {
                        return std::vector<std::string>{"sim", "--scene", EmptyScene(f), "--prefs", Directory(f)};
                    },
                    2, "{}/prefs.db: a directory, not a regular file"},
        HostileCall{"RunScenePrefsDevice",
                    [](const auto& f) {
                        return std::vector<std::string>{"run-scene", "--scene", EmptyScene(f), "--prefs", "/dev/null"};
                    },
                    2, "/dev/null: a character device, not a regular file"},
        HostileCall{"PrefsListDirectory",
                    [](const auto& f) { return std::vector<std::string>{"prefs", "--prefs", Directory(f), "list"}; }, 2,
                    "{}/prefs.db: a directory, not a regular file"},
        HostileCall{"ScriptIsADirectory",
                    [](const auto& f) {
                        std::filesystem::create_directory(f / "script");
                        return std::vector<std::string>{"sim", "--scene", EmptyScene(f), "--script",
                                                        (f / "script").string()};
                    },
                    2, "{}/script: a directory, not a regular file"},
        HostileCall{"ScriptNumberTooLarge",
                    [](const auto& f) {
                        // The text is well-formed, but 1e999 is beyond the largest double, about
                        // 1.8e308, so the JSON parser rejects the number. The expected message
                        // stops at "column" to leave the exact position open.
                        return std::vector<std::string>{"sim", "--scene", EmptyScene(f), "--script",
                                                        Script(f, "{\"steps\": 1e999}")};
                    },
                    2, "{}/script.json: invalid JSON at line 1, column"},
        HostileCall{"ScriptIsAFifo",
                    [](const auto& f) {
                        // Opening a FIFO for reading waits until someone writes to it, and nobody
                        // does here. The file type must therefore be checked before the open, or
                        // the test would hang.
                        mkfifo((f / "script.json").c_str(), 0600);
                        return std::vector<std::string>{"sim", "--scene", EmptyScene(f), "--script",
                                                        (f / "script.json").string()};
                    },
                    2, "{}/script.json: a FIFO, not a regular file"},
        HostileCall{"SceneIsEndless",
                    [](const auto&) {
                        // Reading this device never reaches an end, so a loader that first takes
                        // in the whole file would never return. One frame keeps the run short if
                        // the scene were ever accepted.
                        return std::vector<std::string>{"run-scene", "--scene", "/dev/zero", "--frames", "1"};
                    },
                    1, "/dev/zero: a character device, not a regular file"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The damaged file is set aside, and the listing (of a fresh, empty store) is not a success.
TEST(HostileCommandLinePrefs, ListingADamagedFileExitsOne) {
    testing::TempFolder folder;
    // The file is longer than SQLite's 100-byte header but doesn't begin with the text that every
    // SQLite database starts with, so it can't be opened as one.
    testing::WriteBytes(folder / "prefs.db", std::string(5000, 'g'));
    const Result result = Call({"prefs", "--prefs", (folder / "prefs.db").string(), "list"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("file is not a database"), std::string::npos) << result.err;
    // The first call has already moved the damaged file away, so the same command now finds a
    // usable, empty store and succeeds.
    EXPECT_EQ(Call({"prefs", "--prefs", (folder / "prefs.db").string(), "list"}).code, 0);
}

TEST(HostileCommandLineText, InvalidUtf8InTheStoreLeavesAsValidJson) {
    testing::TempFolder folder;
    const std::string prefs = (folder / "prefs.db").string();
    // In UTF-8 the byte E9 opens a three-byte character, but nothing follows it here, so the value
    // is invalid. It is expected back with that byte replaced by EF BF BD, the replacement
    // character U+FFFD.
    ASSERT_EQ(Call({"prefs", "--prefs", prefs, "set-string", "K", "caf\xe9"}).code, 0);

    const Result sim = Call({"sim", "--scene", EmptyScene(folder), "--prefs", prefs, "--frames", "2"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    // The parser throws on invalid UTF-8, so getting past this line already shows that the summary
    // is valid JSON.
    const auto summary = nlohmann::json::parse(sim.out);
    EXPECT_EQ(summary["summary"]["prefs"]["K"], "caf\xEF\xBF\xBD");

    const Result list = Call({"prefs", "--prefs", prefs, "list"});
    EXPECT_EQ(list.out, "K\tstring\tcaf\xEF\xBF\xBD\n");
    EXPECT_EQ(Call({"prefs", "--prefs", prefs, "get", "K"}).out, "caf\xEF\xBF\xBD\n");
}

// A run whose preference changes cannot be written says so and exits 1, however it ended.
TEST(HostileCommandLineSaving, ChangesThatCannotBeSavedAtExitAreReported) {
    testing::TempFolder folder;
    const std::string prefs = (folder / "prefs.db").string();
    // Saves a value before the fault is switched on, so there is something on disk that the failed
    // run could spoil.
    ASSERT_EQ(Call({"prefs", "--prefs", prefs, "set", "TotalCoins", "40"}).code, 0);
    // The shipped scene counts its load in "GameCounter" on its first frame.
    Result sim;
    {
        // The block limits the fault to the simulator run. The object is gone before the store is
        // opened again below, so that the check reads the file under normal conditions.
        testing::FaultySqliteFiles faults;
        // SQLite's code for a full disk.
        faults.failWrites = SQLITE_FULL;
        // Uses the shipped scene and not the empty one, which changes no preference and would
        // leave nothing to save, so no failure could be seen.
        sim = Call({"sim", "--prefs", prefs, "--frames", "3"});
    }
    // The frames themselves may all have run; the lost changes alone are enough to make the exit
    // code 1.
    EXPECT_EQ(sim.code, 1);
    EXPECT_NE(sim.err.find("could not be saved to " + prefs), std::string::npos) << sim.err;
    // The value saved earlier must survive the failed write, and a full disk must not cause the
    // file to be set aside as damaged.
    EXPECT_EQ(PreferenceStore::Open(folder / "prefs.db")->GetInt("TotalCoins"), 40);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.damaged-1"));
}

}  // namespace
}  // namespace engine
