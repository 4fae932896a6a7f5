// Timed routines and scheduled calls: when they resume, what stops them.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Debug.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The coroutine keeps a reference to the log, not a copy, so the log must outlive the last resume.
// The durations are copied into the coroutine.
Routine Steps(std::vector<std::string>& log, float gameSeconds, float realSeconds) {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("next frame");
    co_await WaitForSeconds{gameSeconds};
    log.push_back("game seconds");
    co_await WaitForSecondsRealtime{realSeconds};
    log.push_back("real seconds");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook log is static and outlives each test, so entries of an earlier test are dropped
        // first.
        HookLog().clear();
        recorder = &engine.CreateObject("Owner").AddComponent<Recorder>();
        recorder->label = "r";
        // One frame passes before the test body, and the log is emptied again, so hooks from the
        // setup do not show up in a test.
        engine.Step();
        HookLog().clear();
    }
    Engine engine;
    Recorder* recorder = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachWaitUsesItsOwnClock) {
    std::vector<std::string> log;
    // A frame lasts 1/30 s. At half speed it adds 1/60 s to the game clock but still 1/30 s to the
    // real one, hence 60 frames for the first wait and 30 for the second.
    engine.clock().SetTimeScale(0.5f);
    recorder->StartCoroutine(Steps(log, 1.0f, 1.0f));
    EXPECT_THAT(log, ElementsAre("first"));
    engine.Step();
    EXPECT_EQ(log.back(), "next frame");
    engine.RunFrames(59);  // one game second at half speed is 60 frames
    EXPECT_EQ(log.back(), "next frame");
    engine.Step();
    EXPECT_EQ(log.back(), "game seconds");
    engine.RunFrames(29);  // real seconds ignore the time scale
    EXPECT_EQ(log.back(), "game seconds");
    engine.Step();
    EXPECT_EQ(log.back(), "real seconds");
    // A routine that runs off its end is dropped from the count without being stopped.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Waits before it logs, so starting it adds nothing and each entry stands for one frame in which
// it was resumed. It has no end of its own: something must stop it.
Routine LogEachFrame(std::vector<std::string>& log) {
    for (;;) {
        co_await NextFrame{};
        log.push_back("routine");
    }
}

class FrameLogger : public Component {
    ENGINE_TYPE(FrameLogger, Component)
public:
    // Must be set before the next frame, since both hooks use it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};
ENGINE_DEFINE_TYPE(FrameLogger, "Tests.FrameLogger") {}

TEST_F(RoutineTest, RoutinesResumeAfterEveryUpdateAndBeforeLateUpdates) {
    std::vector<std::string> log;
    auto& logger = recorder->gameObject().AddComponent<FrameLogger>();
    logger.log = &log;
    // Lets a frame pass with the logger in place and drops its entries, so the comparison below
    // covers exactly one frame with the routine.
    engine.Step();
    log.clear();
    logger.StartCoroutine(LogEachFrame(log));
    engine.Step();
    EXPECT_THAT(log, ElementsAre("update", "routine", "late"));
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    std::vector<std::string> a, b;
    RoutineHandle first = recorder->StartCoroutine(LogEachFrame(a));
    recorder->StartCoroutine(LogEachFrame(b));
    // Stopped before its first resume, so the list stays empty. The handle singles out this
    // routine although both have the same owner.
    recorder->StopCoroutine(first);
    engine.RunFrames(2);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b.size(), 2u);
    recorder->StopAllCoroutines();
    engine.Step();
    EXPECT_EQ(b.size(), 2u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    std::vector<std::string> log;
    recorder->StartCoroutine(LogEachFrame(log));
    recorder->SetEnabled(false);
    engine.Step();
    // The one entry was written while the component was disabled.
    EXPECT_EQ(log.size(), 1u);
    recorder->gameObject().SetActive(false);
    // Activating the object again does not bring the routine back: the size stays at 1 after the
    // next frame.
    recorder->gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    std::vector<std::string> log;
    recorder->gameObject().SetActive(false);
    std::vector<std::string> messages;
    // The sink captures a local list by reference, so the previous one has to be put back before
    // the test ends.
    auto previous = Debug::SetSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    EXPECT_FALSE(recorder->StartCoroutine(Steps(log, 0, 0)));
    Debug::SetSink(previous);
    // Steps logs "first" ahead of its first wait, so an empty log shows that the body was not even
    // entered.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(messages.size(), 1u);
}

Routine StopsItself(Component& owner, int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    // The body is still running here, so its coroutine state must stay alive until the next wait.
    // Execution carries on to that co_await and is not resumed from it: steps is 1 after the
    // start, 2 after one frame, and never reaches 3.
    owner.StopAllCoroutines();
    co_await NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    int steps = 0;
    recorder->StartCoroutine(StopsItself(*recorder, steps));
    engine.RunFrames(3);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    std::vector<std::string> log;
    recorder->StartCoroutine(LogEachFrame(log));
    engine.Destroy(recorder->gameObject());
    engine.RunFrames(3);
    EXPECT_EQ(log.size(), 1u);  // the frame of the destroy request still ran it
}

TEST_F(RoutineTest, ScheduledCallRunsAfterItsDelayThenAtItsRateInGameTime) {
    engine.clock().SetTimeScale(0.5f);
    // The operation is looked up by the name that Recorder registers. At half speed 0.5 s of game
    // time takes 30 frames, and the repeat of 1 s takes 60.
    recorder->InvokeRepeating("Bump", 0.5f, 1.0f);  // 30, then every 60 frames
    engine.RunFrames(29);
    EXPECT_EQ(recorder->counter, 0);
    engine.Step();
    EXPECT_EQ(recorder->counter, 1);
    engine.RunFrames(60);
    EXPECT_EQ(recorder->counter, 2);
    EXPECT_TRUE(recorder->IsInvoking("Bump"));
    recorder->CancelInvoke("Bump");
    engine.RunFrames(120);
    EXPECT_EQ(recorder->counter, 2);
    EXPECT_FALSE(recorder->IsInvoking());
}

TEST_F(RoutineTest, ScheduledCallsKeepRunningWhileTheComponentIsDisabled) {
    recorder->Invoke("Bump", 0.1f);
    recorder->SetEnabled(false);
    // The delay of 0.1 s is over after 3 frames. The fourth shows that the call is not repeated.
    engine.RunFrames(4);
    EXPECT_EQ(recorder->counter, 1);
    // A single call is no longer pending once it has run.
    EXPECT_FALSE(recorder->IsInvoking("Bump"));
}

TEST_F(RoutineTest, SchedulingAnUnknownOperationIsReportedAndIgnored) {
    std::vector<std::string> messages;
    auto previous = Debug::SetSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    recorder->Invoke("NoSuchThing", 0);
    Debug::SetSink(previous);
    ASSERT_EQ(messages.size(), 1u);
    // The message has to name the operation that was not found.
    EXPECT_NE(messages[0].find("NoSuchThing"), std::string::npos);
    EXPECT_FALSE(recorder->IsInvoking());
}

TEST_F(RoutineTest, CancelAllStopsEveryScheduledCallOfTheComponent) {
    // Even with a delay of 0 the call is left pending and not made on the spot, so cancelling
    // still catches it and the counter stays at 0.
    recorder->InvokeRepeating("Bump", 0, 0.1f);
    recorder->Invoke("Bump", 0.2f);
    recorder->CancelInvoke();
    // Ten frames are a third of a second, long enough for both calls to have come due had they
    // survived.
    engine.RunFrames(10);
    EXPECT_EQ(recorder->counter, 0);
}

// The second wait starts on the frame that ends the first, so with equal durations done rises
// after n frames and again after 2n.
Routine WaitThenCount(int& done, float gameSeconds, float realSeconds) {
    co_await WaitForSeconds{gameSeconds};
    ++done;
    co_await WaitForSecondsRealtime{realSeconds};
    ++done;
}

// Float waits such as 0.2f lie a hair above the decimal; at 30 frames a second they still end on
// the frame that reaches them.
TEST_F(RoutineTest, TenthsOfASecondEndOnTheFrameThatReachesThem) {
    for (const float seconds : {0.1f, 0.2f, 0.3f}) {
        int done = 0;
        recorder->StartCoroutine(WaitThenCount(done, seconds, seconds));
        // Gives 3, 6 and 9 frames for the three durations. Rounding to the nearest keeps the float
        // error out of the count.
        const int frames = int(std::lround(seconds * 30));
        // Stops one frame short, so the pair of checks fails both for a wait that ends early and
        // for one that ends a frame late.
        engine.RunFrames(frames - 1);
        EXPECT_EQ(done, 0) << seconds;
        engine.Step();
        EXPECT_EQ(done, 1) << seconds << " s of game time";
        engine.RunFrames(frames - 1);
        EXPECT_EQ(done, 1) << seconds;
        engine.Step();
        EXPECT_EQ(done, 2) << seconds << " s of real time";
    }
    // Due after 6 frames, so it must still be pending after 5.
    recorder->Invoke("Bump", 0.2f);
    engine.RunFrames(5);
    EXPECT_EQ(recorder->counter, 0);
    engine.Step();
    EXPECT_EQ(recorder->counter, 1) << "a scheduled call counts the same way";
}

}  // namespace
}  // namespace engine::testing
