// The first-person player in the shipped scene, walked and turned through the simulator with
// the on-screen joystick and touch pad, read back from the trace's player entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "SceneCommand.h"
#include "foundation/FoundationTestSupport.h"

namespace {

using nlohmann::json;

constexpr int kFramesPerSecond = 30;

class ShippedScenePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
        for (const auto& entry : console.entries) ADD_FAILURE() << "console: " << entry.message;
    }

    // The trace's lines, one a frame, of a fresh install playing `steps` for `seconds`.
    std::vector<json> Play(const std::string& steps, double seconds) {
        const std::filesystem::path script = folder / "script.json";
        std::ofstream(script) << R"({"steps": [)" << steps << "]}";
        const std::string trace = (folder / "trace.jsonl").string();
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine({"sim", "--scene", DefaultScenePath().string(), "--script", script.string(),
                                  "--seconds", std::to_string(seconds), "--trace", trace},
                                 out, err),
                  0)
            << err.str();
        std::vector<json> frames;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) frames.push_back(json::parse(line));
        if (!frames.empty()) frames.pop_back();  // the summary
        return frames;
    }
    static const json& At(const std::vector<json>& frames, double seconds) {
        return frames.at(size_t(std::lround(seconds * kFramesPerSecond)))["player"];
    }
    static double Z(const json& player) { return player["pos"][2].get<double>(); }

    engine::testing::TempFolder folder;
    std::filesystem::path savedRoot = engine::Resources::root();
    engine::testing::CapturedConsole console;
};

TEST_F(ShippedScenePlayerTest, WalksAcrossTheFirstRoomTurnsAroundAndTurnsBackToFaceTheDoor) {
    const std::vector<json> run = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 0.5, "call": "GameHandler.Fire"},
        {"at": 0.6, "call": "GameHandler.StopShoot"},
        {"at": 1.0, "joystick": [0, 1]},
        {"at": 5.0, "joystick": [0, 0]},
        {"at": 6.0, "touchpad": [0.5, 0]},
        {"at": 8.0, "touchpad": [0, 0]},
        {"at": 9.0, "joystick": [0, 1]},
        {"at": 10.0, "joystick": [0, 0]},
        {"at": 11.0, "touchpad": [-0.5, 0]},
        {"at": 13.0, "touchpad": [0, 0]})",
                                       15);
    const json& start = At(run, 0.5);  // the one enemy ahead is shot first
    EXPECT_TRUE(start["grounded"]);
    EXPECT_NEAR(Z(start), -2, 0.01);
    EXPECT_NEAR(start["yaw"].get<double>(), 0, 0.01) << "the rig starts facing the door";

    // Four seconds at walking speed (2 units a second), less the start-up and the glide.
    const json& walked = At(run, 6.0);
    EXPECT_NEAR(Z(walked) - Z(start), 8, 0.8);
    EXPECT_NEAR(walked["pos"][0].get<double>(), 0, 0.01);
    EXPECT_NEAR(walked["pos"][1].get<double>(), 0, 0.05) << "on the floor";
    EXPECT_TRUE(walked["grounded"]);

    // Half the touch pad for two seconds at 180 degrees a second per unit: a half turn.
    const json& turned = At(run, 9.0);
    EXPECT_NEAR(turned["yaw"].get<double>(), 180, 1);
    EXPECT_NEAR(turned["pitch"].get<double>(), 0, 0.01);
    EXPECT_LT(Z(At(run, 11.0)), Z(turned) - 1) << "forward is now back toward the start";

    const json& facing = At(run, 14.9);
    const double yaw = facing["yaw"].get<double>();
    EXPECT_LT(std::min(yaw, 360 - yaw), 1) << "facing the door (+z) again";
    EXPECT_TRUE(facing["grounded"]);
}

}  // namespace
