// Saved counters at the top of the 32-bit range stay there instead of wrapping to negative values.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "ai/AIController.h"
#include "level/LevelRun.h"
#include "platform/math/Saturating.h"
#include "platform/ui/Text.h"

namespace {

using level_testing::LevelRun;

constexpr int kMax = std::numeric_limits<std::int32_t>::max();

TEST(SaturatingAdd, StopsAtTheEndsOfTheRange) {
    using engine::Mathf::SaturatingAdd;
    EXPECT_EQ(SaturatingAdd(kMax, 25), kMax);
    EXPECT_EQ(SaturatingAdd(kMax - 10, 25), kMax);
    EXPECT_EQ(SaturatingAdd(kMax - 25, 25), kMax);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}

struct CounterCase {
    const char* name;
    std::vector<std::pair<const char*, int>> saved;
    std::function<void(LevelRun&)> play;  // after the first frame
    const char* key;
};

void PrintTo(const CounterCase& counter, std::ostream* os) { *os << counter.name; }

class SavedCounterAtTheLimit : public ::testing::TestWithParam<CounterCase> {};

TEST_P(SavedCounterAtTheLimit, StaysAtTheLimit) {
    LevelRun run;
    for (const auto& [key, value] : GetParam().saved) run.Save(key, value);
    run.Load();
    run.Frame();
    GetParam().play(run);
    run.Frame();
    EXPECT_EQ(run.Saved(GetParam().key), kMax);
}

void Win(LevelRun& run) {
    GameHandler& hub = run.hub();
    hub.Started();
    run.Frame();
    for (int enemy = 0; enemy < 5; ++enemy) {
        run.Get<AIController>("Levels/Level 00/Enemy " + std::to_string(enemy)).Die({0, 0, 1});
    }
    hub.TaskCollect();
    run.Frame();
    hub.MissionCompleted();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedCounterAtTheLimit,
    ::testing::Values(CounterCase{"CoinCredit", {{"TotalCoins", kMax - 10}},
                                  [](LevelRun& run) {
                                      run.hub().Started();
                                      run.hub().UpdateScore();
                                      EXPECT_EQ(run.hub().LiveCount, 25);
                                  },
                                  "TotalCoins"},
                      CounterCase{"GameCounter", {{"GameCounter", kMax}}, [](LevelRun&) {}, "GameCounter"},
                      CounterCase{"ReplayCount",
                                  {{"LevelCount", 4}, {"LastLevelStatus", 1}, {"ReplayCount", kMax}},
                                  [](LevelRun& run) {
                                      EXPECT_EQ(run.hub().LevelNo, kMax);
                                      EXPECT_EQ(run.Get<engine::Text>("Canvas/LevelText").text(), "LEVEL 2147483647");
                                  },
                                  "ReplayCount"},
                      // Level 0 is the first fixed level; the wins counted so far are saved apart.
                      CounterCase{"LevelCountOnAWin", {}, [](LevelRun& run) {
                                      run.Save("LevelCount", kMax);
                                      Win(run);
                                  },
                                  "LevelCount"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
