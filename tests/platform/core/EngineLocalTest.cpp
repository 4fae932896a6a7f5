// State reached through static calls belongs to the current engine: two engines in one process
// never see each other's, and what the host sets while none runs is where each engine starts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/resources/Material.h"
#include "platform/resources/Resources.h"
#include "platform/system/Application.h"
#include "platform/system/Screen.h"

namespace engine {
namespace {

// One table of static settings is run through two parameterized tests. Each row brings callbacks
// that change a setting, ask whether the change is visible, and put the default back. The
// callbacks take no engine, so a test picks the one they act on by constructing an Engine or
// opening an Engine::Scope around the call. Rows have to undo their change completely, since later
// tests in the same process start from the host's state.
int g_logged = 0;

struct LocalCase {
    std::string name;
    std::function<void()> set;      // changes the state away from its default
    std::function<bool()> changed;  // whether the current engine sees that change
    std::function<void()> reset;    // puts the default back
};

const LocalCase kCases[] = {
    {"Screen", [] { Screen::SetSize(640, 480); }, [] { return Screen::width() == 640; },
     [] { Screen::SetSize(1920, 1080); }},
    {"TouchUICompatibility", [] { TouchInput::SetUICompatibility(true); }, [] { return TouchInput::uiCompatibility(); },
     [] { TouchInput::SetUICompatibility(false); }},
    {"AudioPause", [] { AudioListener::SetPause(true); }, [] { return AudioListener::pause(); },
     [] { AudioListener::SetPause(false); }},
    {"ApplicationName", [] { Application::SetProductName("probe"); },
     [] { return Application::productName() == "probe"; }, [] { Application::SetProductName("stillshot"); }},
    {"DebugLog", [] { Debug::SetSink([](LogLevel, const std::string&) { ++g_logged; }); },
     [] {
         // The counter is never set back, so its growth across this one call tells whether the
         // sink is reached, whatever earlier rows logged.
         const int before = g_logged;
         Debug::Log("is anyone listening?");
         return g_logged > before;
     },
     [] { Debug::SetSink(nullptr); }},
    {"Resources", [] { Resources::Add("Probe", std::make_unique<Material>()); },
     [] { return Resources::Load<Material>("Probe") != nullptr; }, [] { Resources::Clear(); }},
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the bytes of the struct.
void PrintTo(const LocalCase& c, std::ostream* out) { *out << c.name; }

class EngineLocalTest : public ::testing::TestWithParam<LocalCase> {};

TEST_P(EngineLocalTest, TwoEnginesNeverSeeEachOthersState) {
    const LocalCase& c = GetParam();
    Engine first;
    c.set();
    ASSERT_TRUE(c.changed());
    {
        Engine second;
        // The second engine is made while the first is current and changed, yet it has to start
        // from the host's defaults, not from the first's state.
        EXPECT_FALSE(c.changed()) << "the second engine sees the first's";
        {
            Engine::Scope scope(first);
            EXPECT_TRUE(c.changed());
        }
        c.set();
        // Both a change and a return to the default happen in the second engine, so if the state
        // were shared the first would now read as unchanged.
        c.reset();
    }
    EXPECT_TRUE(c.changed()) << "the second engine's change reached the first";
}

TEST_P(EngineLocalTest, WhatTheHostSetsIsWhereAnEngineStartsAndNoMore) {
    const LocalCase& c = GetParam();
    // No engine is alive here, so the change lands in the host's own state.
    c.set();
    {
        Engine engine;
        EXPECT_TRUE(c.changed());
        c.reset();
        EXPECT_FALSE(c.changed());
    }
    EXPECT_TRUE(c.changed()) << "the engine's change reached the host";
    // Puts the host back to the default, or engines made by later tests would start out changed.
    c.reset();
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(State, EngineLocalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LocalCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
