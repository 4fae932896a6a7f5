// The virtual joystick and touch pad: axes from fingers or headless holds, touch events,
// routing to the control under the finger, and the switch for touches over widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchInput.h"
#include "platform/input/TouchPad.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Switchboard.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

void ExpectAxes(const TouchControl& control, Vector2 expected) {
    EXPECT_NEAR(control.axisX(), expected.x, 1e-4);
    EXPECT_NEAR(control.axisY(), expected.y, 1e-4);
}

class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        canvas = &root.AddComponent<RectTransform>();
    }
    ~TouchControlsTest() override { TouchInput::SetUICompatibility(false); }

    // A control covering the left or right half of the screen.
    template <class Control>
    Control& OnHalf(const std::string& name, bool right) {
        GameObject& object = engine.CreateObject(name, &canvas->transform());
        auto& area = object.AddComponent<RectTransform>();
        area.SetAnchorMin({right ? 0.5f : 0, 0});
        area.SetAnchorMax({right ? 1 : 0.5f, 1});
        area.SetSizeDelta({0, 0});
        return object.AddComponent<Control>();
    }
    ScriptedInput& script() { return engine.Service<InputServer>().scripted(); }

    Engine engine;
    RectTransform* canvas = nullptr;
    Switchboard& game = AddSwitchboard(engine, "Game");
    const float width = float(Screen::width());
    const float height = float(Screen::height());
};

TEST_F(TouchControlsTest, TheJoystickReadsTheFingersOffsetOverItsRadiusWithinTheUnitCircle) {
    Joystick& stick = OnHalf<Joystick>("Move", false);
    stick.SetRadius(100);
    stick.SetDeadZone(0.2f);
    int started = 0;
    int ended = 0;
    stick.touchStarted.Subscribe([&] { ++started; });
    stick.touchEnded.Subscribe([&] { ++ended; });
    stick.onTouchStart().Add(game, "Started");
    stick.onTouchEnd().Add(game, "Pick", nlohmann::json::array({0, "end"}));

    const Vector2 down{200, 300};
    script().BeginTouch(1, down);
    engine.Step();
    EXPECT_TRUE(stick.isTouched());
    EXPECT_EQ(started, 1);
    struct Case {
        Vector2 offset, axes;
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}}, {{0, -100}, {0, -1}}, {{300, 400}, {0.6f, 0.8f}}, {{10, 10}, {0, 0}},  // dead zone
    };
    for (const Case& c : cases) {
        script().MoveTouch(1, down + c.offset);
        engine.Step();
        ExpectAxes(stick, c.axes);
        EXPECT_FLOAT_EQ(stick.Horizontal(), stick.axisX());
        EXPECT_FLOAT_EQ(stick.Vertical(), stick.axisY());
    }
    script().EndTouch(1);
    engine.Step();
    EXPECT_FALSE(stick.isTouched());
    ExpectAxes(stick, {0, 0});
    EXPECT_EQ(ended, 1);
    EXPECT_THAT(game.calls, ElementsAre("Started", "Pick 0 end"));
}

TEST_F(TouchControlsTest, TheTouchPadReadsHowFarTheFingerMovedThisFrame) {
    TouchPad& pad = OnHalf<TouchPad>("Look", true);
    pad.SetSensitivity(0.1f);
    script().BeginTouch(2, {width * 0.75f, 300});
    engine.Step();
    script().MoveTouch(2, {width * 0.75f + 20, 290});
    engine.Step();
    ExpectAxes(pad, {2, -1});
    engine.Step();  // the finger rests
    ExpectAxes(pad, {0, 0});
}

TEST_F(TouchControlsTest, HeadlessHoldsKeepTheAxesAndRaiseTheEventsOnce) {
    Joystick& stick = OnHalf<Joystick>("Move", false);
    TouchPad& pad = OnHalf<TouchPad>("Look", true);
    int started = 0;
    stick.touchStarted.Subscribe([&] { ++started; });

    ASSERT_TRUE(stick.Hold({1, 1}));  // the handle stops at the rim
    ASSERT_TRUE(stick.Hold({0, 0.5f}));
    ASSERT_TRUE(pad.Hold({3, -2}));  // a touch pad shows what it is given
    engine.RunFrames(5);
    ExpectAxes(stick, {0, 0.5f});
    ExpectAxes(pad, {3, -2});
    EXPECT_EQ(started, 1);
    stick.Hold({1, 1});
    ExpectAxes(stick, {0.70710678f, 0.70710678f});
    stick.Release();
    pad.Release();
    ExpectAxes(stick, {0, 0});
    ExpectAxes(pad, {0, 0});
    // A control that goes away lets go without an end event.
    int ended = 0;
    stick.touchEnded.Subscribe([&] { ++ended; });
    stick.Hold({1, 0});
    stick.gameObject().SetActive(false);
    EXPECT_FALSE(stick.isTouched());
    ExpectAxes(stick, {0, 0});
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(stick.Hold({1, 0}));
}

TEST_F(TouchControlsTest, EachFingerGoesToTheTopMostFreeControlUnderIt) {
    Joystick& left = OnHalf<Joystick>("Move", false);
    TouchPad& right = OnHalf<TouchPad>("Look", true);
    Joystick& over = OnHalf<Joystick>("Over", true);  // drawn after Look, on top of it
    script().BeginTouch(1, {10, 10});
    script().BeginTouch(2, {width - 10, 10});
    script().BeginTouch(3, {width - 20, 20});  // Over is taken: the next one down gets it
    engine.Step();
    EXPECT_TRUE(left.isTouched());
    EXPECT_TRUE(over.isTouched());
    EXPECT_TRUE(right.isTouched());
    script().EndTouch(2);
    engine.Step();
    EXPECT_FALSE(over.isTouched());
    EXPECT_TRUE(right.isTouched());
}

TEST_F(TouchControlsTest, TouchesOverWidgetsReachTheControlsOnlyWithUICompatibility) {
    TouchPad& pad = OnHalf<TouchPad>("Look", true);
    GameObject& fire = engine.CreateObject("Fire", &canvas->transform());
    fire.AddComponent<RectTransform>().SetAnchoredPosition({width * 0.25f, 0});  // over the touch pad
    fire.AddComponent<Image>();
    fire.AddComponent<Button>().onClick().Add(game, "Started");
    const Vector2 onFire{width * 0.75f, height * 0.5f};

    for (const bool compatible : {false, true}) {
        TouchInput::SetUICompatibility(compatible);
        game.calls.clear();
        script().BeginTouch(5, onFire, true);
        engine.Step();
        EXPECT_EQ(pad.isTouched(), compatible);
        script().EndTouch(5);
        engine.Step();
        EXPECT_THAT(game.calls, ElementsAre("Started")) << "the button hears the touch either way";
        EXPECT_EQ(pad.Hold({1, 0}, true), compatible);
        pad.Release();
    }
    // A touch that is not over a widget and that no control takes is still a pointer press.
    game.calls.clear();
    pad.SetEnabled(false);
    script().BeginTouch(6, onFire);
    engine.Step();
    script().EndTouch(6);
    engine.Step();
    EXPECT_THAT(game.calls, ElementsAre("Started"));
}

TEST_F(TouchControlsTest, AControlsOwnPictureIsNoWidgetOverItButAButtonOnTopIs) {
    Joystick& stick = OnHalf<Joystick>("Move", false);
    stick.gameObject().AddComponent<Image>();  // the stick drawn on screen
    TouchPad& pad = OnHalf<TouchPad>("Look", true);
    GameObject& fire = engine.CreateObject("Fire", &canvas->transform());
    fire.AddComponent<RectTransform>().SetAnchoredPosition({width * 0.25f, 0});  // over the touch pad
    fire.AddComponent<Image>();
    fire.AddComponent<Button>();
    const Vector2 onStick{width * 0.25f, height * 0.5f};
    const Vector2 onFire{width * 0.75f, height * 0.5f};
    InputServer& input = engine.Service<InputServer>();
    EXPECT_FALSE(input.OverWidget(onStick));
    EXPECT_TRUE(input.OverWidget(onFire));
    EXPECT_FALSE(input.OverWidget({width * 0.75f, height * 0.1f})) << "the bare touch pad";

    // A source that asks before it reports a touch: the stick takes the finger on its picture.
    script().BeginTouch(1, onStick, input.OverWidget(onStick));
    script().BeginTouch(2, onFire, input.OverWidget(onFire));
    engine.Step();
    EXPECT_TRUE(stick.isTouched());
    EXPECT_FALSE(pad.isTouched()) << "the button keeps its touch";
    // A touched stick takes no second finger: its picture is then a widget like any other.
    EXPECT_TRUE(input.OverWidget(onStick));
}

}  // namespace
}  // namespace engine::testing
