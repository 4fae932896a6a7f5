// Services run in their places in the frame, whichever was made first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

std::string Call(const std::string& phase, ServicePlace place) { return phase + " " + std::to_string(int(place)); }

template <ServicePlace Place>
struct PlacedProbe : Service {
    static constexpr ServicePlace kPlace = Place;
    explicit PlacedProbe(Engine&) {}
    void BeginFrame() override { g_calls.push_back(Call("begin", Place)); }
    void FixedStep(float) override { g_calls.push_back(Call("fixed", Place)); }
    void AfterUpdates() override { g_calls.push_back(Call("after", Place)); }
    void EndFrame() override { g_calls.push_back(Call("end", Place)); }
};
using InputProbe = PlacedProbe<ServicePlace::Input>;
using TweenProbe = PlacedProbe<ServicePlace::Tweens>;
using PhysicsProbe = PlacedProbe<ServicePlace::Physics>;

std::vector<std::string> OneFrame(const std::function<void(Engine&)>& make) {
    g_calls.clear();
    Engine engine;
    make(engine);
    engine.Step();
    return g_calls;
}

TEST(ServiceOrderTest, EveryPhaseRunsTheServicesInTheirPlacesWhicheverWasMadeFirst) {
    std::vector<std::string> expected;
    for (const char* phase : {"begin", "fixed", "after", "end"}) {
        for (ServicePlace place : {ServicePlace::Input, ServicePlace::Tweens, ServicePlace::Physics}) {
            expected.push_back(Call(phase, place));
        }
    }
    EXPECT_EQ(OneFrame([](Engine& engine) {
                  engine.Service<PhysicsProbe>();
                  engine.Service<TweenProbe>();
                  engine.Service<InputProbe>();
              }),
              expected);
    EXPECT_EQ(OneFrame([](Engine& engine) {
                  engine.Service<InputProbe>();
                  engine.Service<PhysicsProbe>();
                  engine.Service<TweenProbe>();
              }),
              expected);
}

// Made at the start of a frame by a service placed after it: it joins from the next phase on,
// and the one that made it is not run twice.
struct MakesAnEarlierOne : Service {
    static constexpr ServicePlace kPlace = ServicePlace::Sound;
    explicit MakesAnEarlierOne(Engine& engine) : engine_(engine) {}
    void BeginFrame() override {
        g_calls.push_back("begin sound");
        engine_.Service<InputProbe>();
    }
    Engine& engine_;
};

TEST(ServiceOrderTest, AServiceMadeBehindTheWalkJoinsTheNextPhase) {
    g_calls.clear();
    Engine engine;
    engine.Service<TweenProbe>();
    engine.Service<MakesAnEarlierOne>();
    engine.Step();
    const std::vector<std::string> begins(g_calls.begin(), g_calls.begin() + 2);
    EXPECT_EQ(begins, (std::vector<std::string>{Call("begin", ServicePlace::Tweens), "begin sound"}));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "begin sound"), 1);
    EXPECT_EQ(g_calls[2], Call("fixed", ServicePlace::Input));  // one fixed step of 0.02 s in the first frame
}

// Services go newest first; one asked for while the services go is the live one if it is still
// there, and made anew (and taken down in turn) once it has gone.
std::vector<std::string> g_lifetimes;

struct LogProbe {
    explicit LogProbe(Engine&) { g_lifetimes.push_back("log made"); }
    ~LogProbe() { g_lifetimes.push_back("log gone"); }
};

struct LogsWhenItGoes {
    explicit LogsWhenItGoes(Engine& engine) : engine_(engine) {}
    ~LogsWhenItGoes() {
        engine_.Service<LogProbe>();
        g_lifetimes.push_back("user gone");
    }
    Engine& engine_;
};

TEST(ServiceOrderTest, AServiceAskedForWhileTheServicesGoIsTheLiveOneOrANewOne) {
    g_lifetimes.clear();
    {
        Engine engine;
        engine.Service<LogProbe>();
        engine.Service<LogsWhenItGoes>();
        EXPECT_EQ(&engine.Service<LogProbe>(), &engine.Service<LogProbe>());
    }
    EXPECT_EQ(g_lifetimes, (std::vector<std::string>{"log made", "user gone", "log gone"}));
    g_lifetimes.clear();
    {
        Engine engine;
        engine.Service<LogsWhenItGoes>();
        engine.Service<LogProbe>();
    }
    EXPECT_EQ(g_lifetimes, (std::vector<std::string>{"log made", "log gone", "log made", "user gone", "log gone"}));
}

}  // namespace
}  // namespace engine
