// The headless simulator: arguments, scripts, watches, trace and summary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "support/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/ParsedJsonFile.h"
#include "platform/scene/FieldCodecs.h"

namespace {

using ::testing::HasSubstr;

// A stand-in the scripts drive: counts calls and keeps a saved value.
class SimProbe : public engine::Component {
    ENGINE_TYPE(SimProbe, engine::Component)
public:
    void Poke() { ++pokes; }
    // Adds to the stored total instead of replacing it, so a second run on the same preference
    // file shows whether the first run's coins were saved.
    void Score(int amount) { engine::Prefs::SetInt("TotalCoins", engine::Prefs::GetInt("TotalCoins") + amount); }
    void Reload() { engine().RequestSceneReload(); }
    int pokes = 0;
    int keyPresses = 0;
    engine::Vector3 where;
    engine::Vector2 stick;

protected:
    // The joystick is looked up again in every frame, so a scene without one just leaves stick at
    // its last value, and a script's joystick step becomes visible to a watch through this copy.
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::R)) ++keyPresses;
        if (auto* joystick = engine::FindObjectOfType<engine::Joystick>()) stick = joystick->axes();
    }
};
// The registered name itself contains a dot, and this is what scripts and watches must use. A
// watch is therefore split at its last dot: "Tests.SimProbe.pokes" is the field pokes of
// Tests.SimProbe, while "Tests.SimProbe" alone is read as the field SimProbe of a type Tests.
ENGINE_DEFINE_TYPE(SimProbe, "Tests.SimProbe") {
    type.Field("pokes", &SimProbe::pokes)
        .Field("keyPresses", &SimProbe::keyPresses)
        .Field("stick", &SimProbe::stick)
        .Field("where", &SimProbe::where)
        .Operation("Poke", &SimProbe::Poke)
        .Operation("Score", &SimProbe::Score)
        .Operation("Reload", &SimProbe::Reload);
}

// The two streams are kept apart because tests parse the whole of out as one JSON document; any
// message mixed into it would break that parse.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Write("scene.json", R"({"objects": [{"name": "Probe", "components": [{"type": "Tests.SimProbe"}]}]})");
    }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the earlier content.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }
    // Runs the command inside the test process, putting the subcommand name in front. The
    // arguments are taken by value, so the caller's list stays as it was.
    Outcome Sim(std::vector<std::string> args) {
        args.insert(args.begin(), "sim");
        std::ostringstream out, err;
        int code = RunCommandLine(args, out, err);
        return {code, out.str(), err.str()};
    }
    // Element i holds frame i + 1, and the summary follows the last frame. A line that is not
    // valid JSON throws and so fails the test, while a missing file gives an empty list.
    std::vector<nlohmann::json> TraceLines(const std::string& file) {
        std::ifstream in(file);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    engine::testing::TempFolder folder;
    std::string scene;
};

// A process that ends with its command leaves the scene's parsed document to the exit, after the
// same run; one that goes on (a test, a benchmark) frees it.
TEST_F(SimCommandTest, LeavesTheSceneDocumentToTheExitOnlyWhenTheProcessEndsWithTheCommand) {
    // The counter belongs to the process and other tests may already have raised it, so only its
    // change from this value is checked.
    const size_t before = engine::ParsedJsonFile::documentsLeftToExit();
    const Outcome freed = Sim({"--scene", scene, "--frames", "3"});
    EXPECT_EQ(engine::ParsedJsonFile::documentsLeftToExit(), before);
    // The switch is process state as well: it is on for the second run alone and turned off
    // straight after it, so that later tests free their documents again.
    SetProcessEndsWithCommand(true);
    const Outcome left = Sim({"--scene", scene, "--frames", "3"});
    SetProcessEndsWithCommand(false);
    EXPECT_EQ(left.code, 0) << left.err;
    EXPECT_EQ(left.out, freed.out);
    // Whether documents can be left at all is asked of the parser. Where it says no, the count
    // must stay at before even with the switch on.
    const size_t leaves = engine::ParsedJsonFile::leavesDocumentsToExit() ? 1 : 0;
    EXPECT_EQ(engine::ParsedJsonFile::documentsLeftToExit(), before + leaves);
}

TEST_F(SimCommandTest, BadArgumentsAndScriptsExitTwoWithTheReason) {
    // Rows with an empty script test the command line; rows with empty args test the script file.
    // The reason only has to be a part of the message.
    struct Case {
        std::vector<std::string> args;
        std::string script;  // written to script.json and passed with --script when not empty
        std::string reason;
    };
    // Every row is wrong in one respect, so the reason can come from that alone. For instance,
    // Score is declared with one parameter, which is why a call without "args" is refused with
    // "takes 1 arguments, not 0" before any frame runs.
    const Case cases[] = {
        {{"--frames", "0"}, "", "--frames takes a whole number of at least 1"},
        {{"--seconds", "-1"}, "", "--seconds takes a number of seconds above 0"},
        {{"--seconds", "1", "--frames", "30"}, "", "give --seconds or --frames, once"},
        {{"--watch", "SimProbe"}, "", "expected Type.Field"},
        {{"--watch", "Tests.SimProbe"}, "", "no component type named Tests"},
        {{"--watch", "NoSuchType.x"}, "", "no component type named NoSuchType"},
        {{"--watch", "Tests.SimProbe.nothing"}, "", "declares no field nothing"},
        {{}, R"({"steps": 3})", "expected {\"steps\""},
        {{}, R"({"steps": [{"call": "Tests.SimProbe.Poke"}]})", "step 1: \"at\""},
        {{}, R"({"steps": [{"at": 1, "call": "Tests.SimProbe.Poke", "key": "R"}]})", "exactly one"},
        {{}, R"({"steps": [{"at": 1, "jump": true}]})", "unknown key \"jump\""},
        {{}, R"({"steps": [{"at": 1, "joystick": [0, 2]}]})", "from -1 to 1"},
        {{}, R"({"steps": [{"at": 1, "key": "R", "args": [1]}]})", "\"args\" goes with \"call\""},
        {{}, R"({"steps": [{"at": 1, "call": "Nothing.Here"}]})", "no component type named Nothing"},
        {{}, R"({"steps": [{"at": 1, "call": "Tests.SimProbe.Fly"}]})", "has no operation Fly"},
        {{}, R"({"steps": [{"at": 1, "call": "Tests.SimProbe.Score"}]})", "takes 1 arguments, not 0"},
        {{}, R"({"steps": [)", "invalid JSON"},
        {{}, R"({"steps": [{"at": 1, "key": "NoSuchKey"}]})", "no key named \"NoSuchKey\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A loadable scene is given to every case, since a scene that fails to load would end with
        // code 1 instead of 2.
        args.insert(args.end(), {"--scene", scene});
        if (!c.script.empty()) args.insert(args.end(), {"--script", Write("script.json", c.script)});
        Outcome run = Sim(args);
        // An EXPECT lets the loop go on after a failure, so the reason is printed to tell which
        // row it was.
        EXPECT_EQ(run.code, 2) << c.reason;
        // The reason comes first, before any usage text, which names every option too.
        const std::string reason = run.err.substr(0, run.err.find("usage:"));
        // When there is no usage text, find returns npos and substr keeps the whole message.
        EXPECT_THAT(reason, HasSubstr(c.reason));
    }
}

// Code 1 means that the arguments were understood but the run could not be done, as opposed to 2
// for arguments or scripts that are themselves wrong. The path has to appear in the message.
TEST_F(SimCommandTest, AnUnloadableSceneExitsOne) {
    Outcome run = Sim({"--scene", (folder / "absent.json").string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("absent.json"));
}

TEST_F(SimCommandTest, ScriptStepsRunAtTheirTimeAndTheTraceHasALineAFrameThenTheSummary) {
    // The steps are out of time order on purpose, and two share a time: the one at 0.0 must still
    // run first, and both at 0.5 must run in the same frame.
    const std::string script = Write("script.json", R"({"steps": [
        {"at": 0.5, "call": "Tests.SimProbe.Poke"},
        {"at": 0.0, "call": "Tests.SimProbe.Score", "args": [25]},
        {"at": 0.5, "call": "Tests.SimProbe.Poke"}]})");
    const std::string trace = (folder / "trace.jsonl").string();
    // One second at 30 frames a second gives 30 frame lines, and the summary makes 31. The second
    // watch names an object before the colon, and that prefix stays part of its key in the trace.
    Outcome run = Sim({"--scene", scene, "--script", script, "--seconds", "1", "--trace", trace, "--watch",
                       "Tests.SimProbe.pokes", "--watch", "Probe:Tests.SimProbe.where"});
    // ASSERT is needed here and for the line count, because the checks below index into the lines.
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = TraceLines(trace);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0]["frame"], 1);
    // A step at 0.0 runs within frame 1 and before that frame's line is written, so its coins are
    // already in the first line.
    EXPECT_EQ(lines[0]["coins"], 25);
    EXPECT_EQ(lines[14]["watch"]["Tests.SimProbe.pokes"], 0);  // frame 15 starts at 14/30 s
    EXPECT_EQ(lines[15]["watch"]["Tests.SimProbe.pokes"], 2);  // frame 16 starts at 0.5 s
    EXPECT_EQ(lines[15]["watch"]["Probe:Tests.SimProbe.where"], nlohmann::json({0.0, 0.0, 0.0}));
    // The "t" of a line is the time at the frame's end, 30/30 for frame 30, whereas steps are
    // compared with the time at its start, 29/30 for the same frame.
    EXPECT_NEAR(lines[29]["t"].get<double>(), 1.0, 1e-9);
    const auto& summary = lines[30]["summary"];
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["prefs"]["TotalCoins"], 25);
    // Standard output carries the same summary as the last trace line, so either can be read by a
    // tool.
    EXPECT_EQ(nlohmann::json::parse(run.out)["summary"], summary);
}

TEST_F(SimCommandTest, WatchesAreShownOnceEachInNameOrder) {
    const std::string trace = (folder / "trace.jsonl").string();
    // The pokes watch is given twice and ahead of the one that sorts before it, so both the
    // merging and the sorting have something to do.
    Outcome run = Sim({"--scene", scene, "--frames", "1", "--trace", trace, "--watch", "Tests.SimProbe.pokes", "--watch",
                       "Probe:Tests.SimProbe.where", "--watch", "Tests.SimProbe.pokes"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The raw text is compared because a parsed json object sorts its keys and drops repeated
    // ones, which would hide exactly what is tested here.
    std::ifstream in(trace);
    std::string line;
    std::getline(in, line);
    EXPECT_THAT(line, HasSubstr(R"("watch":{"Probe:Tests.SimProbe.where":[0.0,0.0,0.0],"Tests.SimProbe.pokes":0},)"));
}

TEST_F(SimCommandTest, ScriptTimeRunsOnAcrossSceneReloads) {
    const std::string script = Write("script.json", R"({"steps": [
        {"at": 0.2, "call": "Tests.SimProbe.Reload"},
        {"at": 0.5, "call": "Tests.SimProbe.Poke"}]})");
    const std::string trace = (folder / "trace.jsonl").string();
    // Twenty frames are enough only if script time keeps running. The reload comes at the end of
    // frame 7; were time to start again there, 0.5 s would not be reached before frame 23 and the
    // poke would never happen.
    Outcome run = Sim(
        {"--scene", scene, "--script", script, "--frames", "20", "--trace", trace, "--watch", "Tests.SimProbe.pokes"});
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = TraceLines(trace);
    // Frame 7 starts at 6/30 = 0.2 s, so the line before it, at index 5, must still show no
    // reload.
    EXPECT_EQ(lines[5]["reloads"], 0);
    EXPECT_EQ(lines[6]["reloads"], 1);  // the reload asked for in frame 7 happens at its end
    // Frame 16 starts at 15/30 = 0.5 s, counted from the start of the run, and the poke reaches
    // the probe of the reloaded scene.
    EXPECT_EQ(lines[15]["watch"]["Tests.SimProbe.pokes"], 1);
    EXPECT_EQ(lines[20]["summary"]["reloads"], 1);
}

TEST_F(SimCommandTest, KeysArePressedForOneFrameAndJoystickAxesHoldUntilTheNextStep) {
    // The default scene of the fixture has no joystick, so this one adds a Joystick under a canvas
    // for the script to move.
    const std::string withStick = Write("stick.json", R"({"objects": [
        {"name": "Probe", "components": [{"type": "Tests.SimProbe"}]},
        {"name": "Canvas", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Canvas"}],
         "children": [{"name": "Stick", "components": [{"type": "UI.RectTransform"}, {"type": "Joystick"}]}]}]})");
    const std::string script = Write("script.json", R"({"steps": [
        {"at": 0.1, "key": "R"},
        {"at": 0.2, "joystick": [0, 1]},
        {"at": 0.5, "joystick": [0, 0]}]})");
    const std::string trace = (folder / "trace.jsonl").string();
    Outcome run = Sim({"--scene", withStick, "--script", script, "--frames", "20", "--trace", trace, "--watch",
                       "Tests.SimProbe.keyPresses", "--watch", "Tests.SimProbe.stick"});
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = TraceLines(trace);
    EXPECT_EQ(lines[19]["watch"]["Tests.SimProbe.keyPresses"], 1);
    // Frame 11 starts at 10/30 s, between the steps at 0.2 and 0.5, so no step sets the axes in
    // it: the value seen is one that has been held. By frame 20 the step at 0.5 has put them back
    // to zero.
    EXPECT_EQ(lines[10]["watch"]["Tests.SimProbe.stick"], nlohmann::json({0.0, 1.0}));
    EXPECT_EQ(lines[19]["watch"]["Tests.SimProbe.stick"], nlohmann::json({0.0, 0.0}));
}

TEST_F(SimCommandTest, TheSameSeedSceneAndScriptGiveTheSameTrace) {
    // No scene is passed in this test, so the command runs the one it uses by default, and the
    // script starts the game through GameHandler.
    const std::string script = Write("script.json", R"({"steps": [
        {"at": 0.5, "call": "GameHandler.Started"},
        {"at": 1.0, "joystick": [0, 1]},
        {"at": 2.0, "joystick": [0, 0]}]})");
    // A won fourth level: the next load draws a random level, so the seed matters.
    auto traceOf = [&](const std::string& name) {
        // Each run gets its own preference file with the same two values. With a shared file, the
        // second run would start from whatever the first had saved, and the traces could differ
        // for that reason.
        const std::string prefs = (folder / (name + ".db")).string();
        for (auto [key, value] : {std::pair{"LevelCount", "4"}, std::pair{"LastLevelStatus", "1"}}) {
            std::ostringstream out, err;
            EXPECT_EQ(RunCommandLine({"prefs", "--prefs", prefs, "set", key, value}, out, err), 0) << err.str();
        }
        const std::string trace = (folder / name).string();
        Outcome run = Sim({"--script", script, "--seconds", "3", "--seed", "11", "--prefs", prefs, "--trace", trace,
                           "--watch", "GameHandler.TotalCount"});
        EXPECT_EQ(run.code, 0) << run.err;
        std::ifstream in(trace);
        // The file is returned as raw text, so the comparison also covers number formatting and
        // key order.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Finding level 5 proves that the prepared preferences were used, 4 levels played and the last
    // one won. Without this check, two equal traces that never reached the random draw would pass
    // as well.
    const std::string first = traceOf("first.jsonl");
    EXPECT_NE(first.find("\"levelNo\":5"), std::string::npos);
    EXPECT_EQ(first, traceOf("second.jsonl"));
}

TEST_F(SimCommandTest, AGivenPreferenceFileIsUsedAndKept) {
    const std::string prefs = (folder / "prefs.db").string();
    const std::string script =
        Write("script.json", R"({"steps": [{"at": 0, "call": "Tests.SimProbe.Score", "args": [5]}]})");
    // Both runs add 5 to the total in the same file. A result of 10 needs the first run to have
    // saved its 5 and the second to have read it; a run on fresh preferences would end at 5.
    ASSERT_EQ(Sim({"--scene", scene, "--script", script, "--frames", "2", "--prefs", prefs}).code, 0);
    Outcome second = Sim({"--scene", scene, "--script", script, "--frames", "2", "--prefs", prefs});
    EXPECT_EQ(nlohmann::json::parse(second.out)["summary"]["prefs"]["TotalCoins"], 10);
}

}  // namespace
