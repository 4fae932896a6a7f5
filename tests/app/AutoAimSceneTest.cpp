// The auto-aim scene played through the simulator: the rig slows the world while its stick rests,
// turns to the enemy it sees and shoots it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "ai/PlayerArea.h"
#include "foundation/FoundationTestSupport.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"
#include "weapons/PlayerGun.h"
#include "weapons/PlayerInput.h"

namespace {

using nlohmann::json;

// Runs the shipped auto-aim scene and checks what comes out of it. One test loads the scene
// straight into an engine and inspects the objects; the others hand a list of timed steps to Play,
// which runs the sim command and returns the trace as one JSON object per frame. At then turns a
// time in seconds into the frame to check. The hostage test first reads the level files itself, so
// its expected counts follow the level data. The fixture swaps the process-wide resource root for
// the test and turns captured console messages into failures.
const std::filesystem::path kScene = std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "autoaim.json";

class AutoAimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
    }
    // A test can meet all its expectations and still fail here, because each message the console
    // captured is reported as a failure of its own.
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
        for (const auto& entry : console.entries) ADD_FAILURE() << "console: " << entry.message;
    }
    // The steps are the inside of a JSON array, without the brackets. Level 0 passes no preference
    // file at all; a higher level is first saved as "LevelCount" in a store of the test's own,
    // which the simulator then opens as the player's progress.
    std::vector<json> Play(const std::string& steps, double seconds, int level = 0) {
        const std::filesystem::path script = folder.path() / "script.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the simulator opens the script.
        std::ofstream(script) << R"({"steps": [)" << steps << "]}";
        const std::string trace = (folder.path() / "trace.jsonl").string();
        std::ostringstream out, err;
        std::vector<std::string> args = {"sim",     "--scene", kScene.string(), "--script", script.string(),
                                         "--seconds", std::to_string(seconds), "--trace", trace};
        if (level > 0) {
            const std::string prefs = (folder.path() / "prefs.db").string();
            EXPECT_EQ(RunCommandLine({"prefs", "--prefs", prefs, "set", "LevelCount", std::to_string(level)}, out, err), 0);
            args.insert(args.end(), {"--prefs", prefs});
        }
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        // Even a run that exits 0 must print nothing to the error output, so a mere warning fails
        // the test.
        EXPECT_EQ(err.str(), "");
        std::vector<json> frames;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) frames.push_back(json::parse(line));
        // With the summary gone, a time past the end of the run throws in At instead of returning
        // an object that has no frame fields.
        frames.pop_back();  // the summary
        return frames;
    }
    static const json& At(const std::vector<json>& frames, double seconds) {
        // The trace holds 30 frames per game-independent second, so 1.1 s is frame 33. The product
        // is rounded because it may land just under the whole number, where a plain cast would
        // pick the frame before.
        return frames.at(size_t(std::lround(seconds * 30)));
    }

    engine::testing::TempFolder folder;
    // Member initialisers run before SetUp, so this still reads the root that was set before the
    // test.
    std::filesystem::path savedRoot = engine::Resources::root();
    engine::testing::CapturedConsole console;
};

TEST_F(AutoAimSceneTest, TheRigHasItsInputGunTwoScannersAndAnimatorInEveryLevel) {
    // The engine gets only a raw pointer to the store, so the store is declared first and is
    // destroyed after the engine.
    auto store = engine::PreferenceStore::InMemory();
    engine::Engine engine(1);
    engine.SetPreferenceStore(store.get());
    engine::LoadSceneFile(engine, kScene);
    // An assertion, not an expectation, since the next line goes through this pointer. The gun and
    // its animator are guarded the same way below.
    ASSERT_TRUE(GameHandler::Instance);
    EXPECT_GE(GameHandler::Instance->Levels.size(), 3u);
    auto* gun = engine.FindObjectOfType<PlayerGun>();
    ASSERT_TRUE(gun);
    EXPECT_TRUE(gun->GetComponent<PlayerInput>());
    // Comparing the two pointers catches a scene that wires one scanner into both fields, which
    // the null checks alone would let through.
    EXPECT_TRUE(gun->Area && gun->InnerArea && gun->Area.get() != gun->InnerArea.get());
    ASSERT_TRUE(gun->m_Animator);
    EXPECT_TRUE(gun->m_Animator->controller());
    EXPECT_TRUE(gun->Bullets && gun->SpawnBullets && gun->MuzzleFire && gun->Ragdoll && gun->m_Transform);
}

// The steps put one event between samples: start at 0.2 s, stick pushed at 1.0, shot at 1.2, stick
// released at 2.2. Each check thus sees the effect of the last step. The slow value is compared
// with a tolerance because 0.05 has no exact binary form, while 0.75 has one and can be compared
// exactly.
TEST_F(AutoAimSceneTest, RestingSlowsMovingRunsAndAShotKillsTheEnemyInView) {
    const auto frames = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "joystick": [0, 0.3]},
        {"at": 1.2, "call": "PlayerGun.Shoot"},
        {"at": 2.2, "joystick": [0, 0]})",
                             3);
    EXPECT_EQ(At(frames, 0.1)["timeScale"], 0.75) << "before the start";
    EXPECT_NEAR(At(frames, 0.9)["timeScale"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(At(frames, 1.1)["timeScale"], 0.75);
    // Exactly one enemy before the shot means that the zero at 2.0 s is that enemy's death.
    EXPECT_EQ(At(frames, 1.1)["enemies"], 1);
    EXPECT_EQ(At(frames, 1.3)["bullets"], 1);
    EXPECT_EQ(At(frames, 2.0)["enemies"], 0);
    EXPECT_NEAR(At(frames, 2.5)["timeScale"].get<double>(), 0.05, 1e-6);
}

// The first hostage level of the scene, read from its level file: its index, its enemies and its
// free-standing and caged hostages.
struct HostageLevel {
    // Stays -1 when no level file is of the hostage kind, which the test checks before it uses the
    // counts.
    int index = -1;
    int enemies = 0;
    int free = 0;
    int caged = 0;
};

HostageLevel FirstHostageLevel() {
    const std::filesystem::path folder = std::filesystem::path(STILLSHOT_DATA_DIR) / "levels" / "autoaim";
    // Files are tried as level-00, level-01 and so on, and the first missing number ends the
    // search, so a gap in the numbering hides the levels after it.
    for (int index = 0; std::filesystem::exists(folder / fmt::format("level-{:02d}.level", index)); ++index) {
        std::ifstream file(folder / fmt::format("level-{:02d}.level", index));
        // Declared inside the loop so that counts from a level of another kind don't carry over
        // into the next file.
        HostageLevel level;
        bool hostages = false, map = false;
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("kind:", 0) == 0) hostages = line.find("hostages") != std::string::npos;
            if (line.rfind("enemy ", 0) == 0) ++level.enemies;
            // Letters count as hostages only from this line on; a capital H or G in the header
            // lines above the map would otherwise be added in.
            if (line == "map:") map = true;
            if (!map) continue;
            level.free += int(std::count(line.begin(), line.end(), 'H'));
            level.caged += int(std::count(line.begin(), line.end(), 'G'));
        }
        if (hostages) {
            level.index = index;
            return level;
        }
    }
    return {};
}

TEST_F(AutoAimSceneTest, TheTraceCountsHostagesWaitingAndFreedOnceTheLastEnemyFalls) {
    const HostageLevel level = FirstHostageLevel();
    ASSERT_GE(level.index, 0) << "the scene has a hostage level";
    ASSERT_GT(level.free, 0);
    std::string steps = R"({"at": 0.2, "call": "GameHandler.Started"})";
    // One death per enemy, 0.1 s apart: three enemies give steps at 1.0, 1.1 and 1.2 s. The last
    // one has to come before the sample at 2.9 s, and the first after the one at 0.9 s.
    for (int i = 0; i < level.enemies; ++i) {
        steps += fmt::format(R"(, {{"at": {}, "call": "AIController.Die", "args": [[0, 0, 1]]}})", 1.0 + 0.1 * i);
    }
    const auto frames = Play(steps, 3, level.index);
    const int total = level.free + level.caged;
    EXPECT_EQ(At(frames, 0.9)["level"], level.index);
    EXPECT_EQ(At(frames, 0.9)["enemies"], level.enemies);
    // The whole object is compared, so an additional key in it would fail the test as well as a
    // wrong count.
    EXPECT_EQ(At(frames, 0.9)["hostages"], (json{{"waiting", total}, {"freed", 0}}));
    const json& after = At(frames, 2.9);
    EXPECT_EQ(after["enemies"], 0);
    EXPECT_TRUE(after["flags"]["TaskCompleted"].get<bool>()) << "the hostage level's objective: no enemy left";
    // A lower bound, because caged hostages may be free by now too; the sum on the next line makes
    // sure that none is lost or counted twice.
    EXPECT_GE(after["hostages"]["freed"].get<int>(), level.free) << "free-standing hostages run at once";
    EXPECT_EQ(after["hostages"]["waiting"].get<int>() + after["hostages"]["freed"].get<int>(), total);
}

// The killed rig hides itself, so the trace must keep the rig it saw to say it lies dead.
TEST_F(AutoAimSceneTest, AKilledRigLiesDeadInTheTraceAndTheLevelIsLost) {
    const auto frames = Play(R"(
        {"at": 0.2, "call": "GameHandler.Started"},
        {"at": 1.0, "call": "PlayerGun.DeathAI", "args": [[0, 0, 1]]})",
                             2);
    EXPECT_FALSE(At(frames, 0.9)["player"]["dead"].get<bool>());
    EXPECT_FALSE(At(frames, 0.9)["flags"]["GameOver"].get<bool>());
    // Three samples after the death, since the state has to last and not just show up in one
    // frame.
    for (double t : {1.1, 1.5, 1.9}) {
        EXPECT_TRUE(At(frames, t)["player"]["dead"].get<bool>()) << t;
        EXPECT_TRUE(At(frames, t)["flags"]["GameOver"].get<bool>()) << t;
        EXPECT_EQ(At(frames, t)["timeScale"], 0.75) << "a lost level runs at the rig's normal speed";
    }
}

}  // namespace
