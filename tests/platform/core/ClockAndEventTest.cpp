// The frame clock, fixed steps, and class-level events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace engine {
namespace {

TEST(ClockTest, FrameTimeIsCappedThenScaled) {
    Clock clock;
    clock.SetTimeScale(0.05f);
    clock.BeginFrame(1.0);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f / 3.0f);
    EXPECT_FLOAT_EQ(clock.unscaledTime(), 1.0f);
}

TEST(ClockTest, FixedStepsFollowAccumulatedGameTime) {
    struct Case {
        float timeScale;
        float fixedStep;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 30, 50},    // one second of 1/30 frames holds 50 steps of 0.02
        {0.05f, 0.001f, 30, 50},  // slow motion sets a step scaled the same way
        {0.0f, 0.02f, 30, 0},     // a stopped clock takes no steps
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.timeScale);
        clock.SetFixedDeltaTime(c.fixedStep);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            clock.BeginFrame(Clock::kHeadlessFrameSeconds);
            while (clock.TakeFixedStep()) ++steps;
        }
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.timeScale;
    }
}

class FixedCounter : public Component {
    ENGINE_TYPE(FixedCounter, Component)
public:
    int steps = 0;
    float stepTime = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        stepTime = engine().clock().deltaTime();
    }
};
ENGINE_DEFINE_TYPE(FixedCounter, "Tests.FixedCounter") {}

TEST(ClockTest, FixedStepHooksSeeTheFixedStepAsFrameTime) {
    Engine engine;
    auto& counter = engine.CreateObject("Counter").AddComponent<FixedCounter>();
    engine.RunFrames(30);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.stepTime, 0.02f);
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription second;
    event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Unsubscribe(second);                               // removed before its turn: not called
        event.Subscribe([&](int) { calls.push_back("late"); });  // waits for the next raise
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST(EventTest, AHandlerMayUnsubscribeItself) {
    Event<> event;
    int calls = 0;
    Subscription self;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.handlerCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct CountingServer : Service {
    static constexpr ServicePlace kPlace = ServicePlace::Host;
    explicit CountingServer(Engine&) {}
    void EndFrame() override { ++frames; }
    int frames = 0;
};

TEST(ServiceTest, AServiceIsMadeOncePerEngineAndJoinsTheFrameLoop) {
    Engine engine;
    CountingServer& server = engine.Service<CountingServer>();
    EXPECT_EQ(&engine.Service<CountingServer>(), &server);
    engine.RunFrames(2);
    EXPECT_EQ(server.frames, 2);
    Engine other;
    EXPECT_NE(&other.Service<CountingServer>(), &server);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct Filler : Service {
    void AfterUpdates() override { ++calls; }
    int calls = 0;
};

// Adds servers from inside the frame loop, as a sound first played from a clip event does; the
// list of servers grows (and moves) while it is walked.
struct GrowingServer : Service {
    static constexpr ServicePlace kPlace = ServicePlace::Host;
    explicit GrowingServer(Engine& engine) : engine_(engine) {}
    void AfterUpdates() override {
        if (!fillers.empty()) return;
        fillers.resize(100);
        for (Filler& filler : fillers) engine_.AddService(filler);
    }
    Engine& engine_;
    std::vector<Filler> fillers;
};

TEST(ServiceTest, ServersAddedWhileTheFrameLoopWalksTheListJoinIt) {
    Engine engine;
    GrowingServer& growing = engine.Service<GrowingServer>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(growing.fillers.front().calls, 2);  // joined in the frame that added it
    EXPECT_EQ(growing.fillers.back().calls, 2);
}

}  // namespace
}  // namespace engine
