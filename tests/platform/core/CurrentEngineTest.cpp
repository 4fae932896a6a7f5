// Which engine is current: the newest live one, the one running a frame, and never one that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace engine {
namespace {

// A newly constructed Engine becomes the current one, and these tests compare
// Engine::currentOrNull() with pointers they hold while engines are destroyed, stepped or put in a
// scope. The first test goes through all six destruction orders of three engines. The second reads
// the current engine from inside a frame through a probe service, and the last two cover having no
// engine and a scope that outlasts its engine.
TEST(CurrentEngineTest, DestroyingEnginesInAnyOrderLeavesTheNewestLiveOneCurrent) {
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::array<std::unique_ptr<Engine>, 3> engines;
        for (auto& engine : engines) {
            engine = std::make_unique<Engine>();
            EXPECT_EQ(Engine::currentOrNull(), engine.get());
        }
        for (int gone : order) {
            engines[gone].reset();
            Engine* newest = nullptr;
            for (auto& engine : engines) {
                // The slots were filled in creation order, so the last one still held is the
                // newest live engine. For order {2, 0, 1} that gives engine 1, engine 1 again,
                // then null.
                if (engine) newest = engine.get();
            }
            EXPECT_EQ(Engine::currentOrNull(), newest);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Remembers which engine was current when the frame reached it.
struct CurrentProbe : Service {
    static constexpr ServicePlace kPlace = ServicePlace::Host;
    explicit CurrentProbe(Engine&) {}
    void BeginFrame() override { seen = Engine::currentOrNull(); }
    Engine* seen = nullptr;
};

TEST(CurrentEngineTest, AnEngineIsCurrentWhileItRunsAFrameAndAScope) {
    Engine first;
    Engine second;
    CurrentProbe& probe = first.Service<CurrentProbe>();
    // second was made last and is current here, so the probe can see first only if Step switches
    // to it for the frame and switches back afterwards.
    first.Step();
    EXPECT_EQ(probe.seen, &first);
    EXPECT_EQ(Engine::currentOrNull(), &second);
    {
        Engine::Scope scope(first);
        EXPECT_EQ(&Engine::current(), &first);
    }
    EXPECT_EQ(&Engine::current(), &second);
}

TEST(CurrentEngineTest, WithNoEngineLeftNoneIsCurrent) {
    { Engine only; }
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
    EXPECT_THROW(Engine::current(), std::logic_error);
}

TEST(CurrentEngineTest, AScopeOfAnEngineThatIsGoneEndsQuietly) {
    Engine outer;
    auto inner = std::make_unique<Engine>();
    {
        Engine::Scope scope(*inner);
        // The engine goes before the scope that names it, so closing the scope must not make it
        // current again.
        inner.reset();
        EXPECT_EQ(Engine::currentOrNull(), &outer);
    }
    EXPECT_EQ(Engine::currentOrNull(), &outer);
}

}  // namespace
}  // namespace engine
