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

template <ServicePlace Place>
struct PlacedProbe : Service {
    static constexpr ServicePlace kPlace = Place;
    explicit PlacedProbe(Engine&) {}
    void BeginFrame() override { g_calls.push_back("begin " + std::to_string(int(Place))); }
    void FixedStep(float) override { g_calls.push_back("fixed " + std::to_string(int(Place))); }
    void AfterUpdates() override { g_calls.push_back("after " + std::to_string(int(Place))); }
    void EndFrame() override { g_calls.push_back("end " + std::to_string(int(Place))); }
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
    const std::vector<std::string> expected = {"begin 1", "begin 4", "begin 6", "fixed 1", "fixed 4", "fixed 6",
                                               "after 1", "after 4", "after 6", "end 1",   "end 4",   "end 6"};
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
    EXPECT_EQ(begins, (std::vector<std::string>{"begin 4", "begin sound"}));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "begin sound"), 1);
    EXPECT_EQ(g_calls[2], "fixed 1");  // one fixed step of 0.02 s in the first frame
}

}  // namespace
}  // namespace engine
