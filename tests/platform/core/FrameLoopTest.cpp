// Hosts driving the clock: fixed headless frames, and real time paced to a target frame rate.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"

namespace engine {
namespace {

// A wall clock that advances only when told: each frame "takes" workSeconds of real time.
class FakeWallClock : public WallClock {
public:
    double NowSeconds() override { return now; }
    void SleepUntil(double seconds) override {
        sleeps.push_back(seconds - now);
        if (seconds > now) now = seconds;
    }
    double now = 100;
    std::vector<double> sleeps;
};

TEST(FrameLoopTest, HeadlessFramesAreAThirtiethOfASecondEach) {
    Engine engine;
    RunHeadless(engine, 90);
    EXPECT_EQ(engine.clock().frameCount(), 90u);
    EXPECT_NEAR(engine.clock().unscaledTime(), 3.0, 1e-4);
}

// Makes each frame take some real time on the fake wall clock.
class Work : public Service {
public:
    Work(FakeWallClock& wall, std::vector<double> seconds) : wall_(wall), seconds_(std::move(seconds)) {}
    void EndFrame() override { wall_.now += seconds_[frame_++]; }

private:
    FakeWallClock& wall_;
    std::vector<double> seconds_;
    size_t frame_ = 0;
};

TEST(FrameLoopTest, RealTimeFramesLastTheTimeBetweenTheirStartsAndArePaced) {
    Engine engine;
    engine.clock().SetTargetFrameRate(50);
    FakeWallClock wall;
    Work work(wall, {0.005, 0.030, 0.005});  // the middle frame overruns its 20 ms share
    engine.AddService(work);
    int frames = 0;
    RunRealTime(engine, wall, [&] { return frames++ < 3; });
    EXPECT_EQ(engine.clock().frameCount(), 3u);
    // Frame 1 counts as 1/30 s; frame 2 began 20 ms after it (it waited 15 ms); frame 3 began
    // 30 ms after frame 2, which overran and did not wait.
    EXPECT_NEAR(engine.clock().unscaledTime(), 1.0 / 30 + 0.020 + 0.030, 1e-6);
    ASSERT_EQ(wall.sleeps.size(), 2u);
    EXPECT_NEAR(wall.sleeps[0], 0.015, 1e-9);
    EXPECT_NEAR(wall.sleeps[1], 0.015, 1e-9);
}

TEST(FrameLoopTest, WithoutATargetFrameRateFramesDoNotWait) {
    Engine engine;
    FakeWallClock wall;
    Work work(wall, {0.001, 0.001});
    engine.AddService(work);
    int frames = 0;
    RunRealTime(engine, wall, [&] { return frames++ < 2; });
    EXPECT_TRUE(wall.sleeps.empty());
    EXPECT_NEAR(engine.clock().unscaledDeltaTime(), 0.001, 1e-9);
}

}  // namespace
}  // namespace engine
