// The frame on which a wait of a decimal number of seconds ends, at 30 frames a second: the
// first frame whose clock has reached it, never one later because the seconds were a float.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Recorder.h"

namespace engine::testing {
namespace {

struct WaitCase {
    float seconds;
    int frames;  // the frame after the start on which the wait is over
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.seconds << "s->" << c.frames; }

std::string WaitCaseName(const ::testing::TestParamInfo<WaitCase>& info) {
    return fmt::format("{}ms", int(info.param.seconds * 1000 + 0.5f));
}

Routine Wait(bool realTime, float seconds, bool& done) {
    if (realTime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    done = true;
}

class WaitTimingTest : public ::testing::TestWithParam<WaitCase> {
protected:
    void SetUp() override {
        recorder = &engine.CreateObject("Owner").AddComponent<Recorder>();
        // Start part way into the run, so the clock is not a round number when the wait begins.
        engine.RunFrames(7);
    }

    // Steps until `over` holds; returns how many frames that took, or -1 past a generous limit.
    template <class Over>
    int FramesUntil(const Over& over) {
        const int limit = GetParam().frames + 5;
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step();
            if (over()) return frame;
        }
        return -1;
    }

    Engine engine;
    Recorder* recorder = nullptr;
};

TEST_P(WaitTimingTest, GameTimeRoutine) {
    bool done = false;
    recorder->StartCoroutine(Wait(false, GetParam().seconds, done));
    EXPECT_EQ(FramesUntil([&] { return done; }), GetParam().frames);
}

TEST_P(WaitTimingTest, RealTimeRoutine) {
    bool done = false;
    recorder->StartCoroutine(Wait(true, GetParam().seconds, done));
    EXPECT_EQ(FramesUntil([&] { return done; }), GetParam().frames);
}

TEST_P(WaitTimingTest, ScheduledCallFirstDelay) {
    recorder->Invoke("Bump", GetParam().seconds);
    EXPECT_EQ(FramesUntil([&] { return recorder->counter > 0; }), GetParam().frames);
}

TEST_P(WaitTimingTest, ScheduledCallRepeat) {
    // The first call comes on the first frame; the repeats count from when the call was made.
    recorder->InvokeRepeating("Bump", 0, GetParam().seconds);
    EXPECT_EQ(FramesUntil([&] { return recorder->counter > 1; }), GetParam().frames);
    EXPECT_EQ(recorder->counter, 2);
}

TEST_P(WaitTimingTest, DelayedDestroy) {
    GameObject& doomed = engine.CreateObject("Doomed");
    const Handle id = doomed.id();
    engine.Destroy(doomed, GetParam().seconds);
    EXPECT_EQ(FramesUntil([&] { return engine.FindObject(id) == nullptr; }), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(At30Fps, WaitTimingTest,
                         ::testing::Values(WaitCase{0.05f, 2}, WaitCase{0.1f, 3}, WaitCase{0.15f, 5},
                                           WaitCase{0.2f, 6}, WaitCase{0.25f, 8}, WaitCase{0.3f, 9},
                                           WaitCase{0.4f, 12}, WaitCase{0.5f, 15}, WaitCase{0.6f, 18},
                                           WaitCase{0.7f, 21}, WaitCase{0.8f, 24}, WaitCase{0.9f, 27},
                                           WaitCase{1.0f, 30}, WaitCase{1.1f, 33}, WaitCase{1.2f, 36},
                                           WaitCase{1.3f, 39}, WaitCase{1.4f, 42}, WaitCase{1.5f, 45}),
                         WaitCaseName);

class RepeatRateTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &engine.CreateObject("Owner").AddComponent<Recorder>(); }
    Engine engine;
    Recorder* recorder = nullptr;
};

TEST_F(RepeatRateTest, ATenthOfASecondRepeatCallsTenTimesASecond) {
    recorder->InvokeRepeating("Bump", 0.1f, 0.1f);
    engine.RunFrames(30);
    EXPECT_EQ(recorder->counter, 10);
}

TEST_F(RepeatRateTest, ARepeatKeepsItsRateOverALongRun) {
    recorder->InvokeRepeating("Bump", 0.1f, 0.1f);
    engine.RunFrames(30 * 600);  // ten minutes
    EXPECT_EQ(recorder->counter, 6000);
}

TEST_F(RepeatRateTest, SlowMotionWaitsCountGameTime) {
    // At a twentieth of the speed a game second lasts twenty real ones: 600 frames.
    engine.clock().SetTimeScale(0.05f);
    recorder->Invoke("Bump", 1.0f);
    engine.RunFrames(599);
    EXPECT_EQ(recorder->counter, 0);
    engine.Step();
    EXPECT_EQ(recorder->counter, 1);
}

}  // namespace
}  // namespace engine::testing
