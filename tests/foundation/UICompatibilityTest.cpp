// The toggle that lets touches over widgets count as gestures.
#include <gtest/gtest.h>

#include "foundation/UICompatibility.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

namespace {

TEST(UICompatibilityTest, TheToggleDrivesTheTouchLayersSwitch) {
    engine::Engine engine;
    auto& toggle = engine.CreateObject("Toggle").AddComponent<UICompatibility>();
    for (bool value : {true, false}) {
        toggle.SetCompatibility(value);
        EXPECT_EQ(engine::TouchInput::uiCompatibility(), value);
    }
}

}  // namespace
