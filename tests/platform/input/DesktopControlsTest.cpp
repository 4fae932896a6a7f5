// The keyboard and mouse standing in for the touch screen: keys to joystick axes, the right
// button's drag to the touch pad, the left button as a finger, and key shortcuts on widgets.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyShortcut.h"
#include "platform/input/TouchPad.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Switchboard.h"

namespace engine::testing {
namespace {

// ---- which keys give which joystick direction

struct KeyAxesCase {
    // Serves as the last part of the test's name as well as the printed value, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    std::vector<KeyCode> held;
    // The expected direction, with x to the right and y up.
    Vector2 axes;
};

void PrintTo(const KeyAxesCase& c, std::ostream* out) { *out << c.name; }

class KeyAxesTest : public ::testing::TestWithParam<KeyAxesCase> {};

TEST_P(KeyAxesTest, HeldKeysGiveTheJoystickDirection) {
    // Key states filled in by hand: KeyAxes is static and needs neither an engine nor a frame. The
    // set of held keys is indexed by the key's number.
    ButtonStates<kKeyCodeCount> keys;
    for (KeyCode key : GetParam().held) keys.held.set(size_t(key));
    const Vector2 axes = DesktopControls::KeyAxes(keys);
    EXPECT_NEAR(axes.x, GetParam().axes.x, 1e-5);
    EXPECT_NEAR(axes.y, GetParam().axes.y, 1e-5);
}

// One over the square root of two. Two keys at right angles would give (1, 1), of length 1.414;
// brought back to length 1, each axis is 0.7071.
constexpr float kDiagonal = 0.70710678f;

// Besides single keys, the cases cover a letter mixed with an arrow, opposite keys that cancel,
// and two keys for the same direction, which must count no more than one.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAxesTest,
    ::testing::Values(KeyAxesCase{"None", {}, {0, 0}}, KeyAxesCase{"W", {KeyCode::W}, {0, 1}},
                      KeyAxesCase{"S", {KeyCode::S}, {0, -1}}, KeyAxesCase{"A", {KeyCode::A}, {-1, 0}},
                      KeyAxesCase{"D", {KeyCode::D}, {1, 0}}, KeyAxesCase{"UpArrow", {KeyCode::UpArrow}, {0, 1}},
                      KeyAxesCase{"LeftArrow", {KeyCode::LeftArrow}, {-1, 0}},
                      KeyAxesCase{"WAndD", {KeyCode::W, KeyCode::D}, {kDiagonal, kDiagonal}},
                      KeyAxesCase{"SAndLeftArrow", {KeyCode::S, KeyCode::LeftArrow}, {-kDiagonal, -kDiagonal}},
                      KeyAxesCase{"WAndSCancel", {KeyCode::W, KeyCode::S}, {0, 0}},
                      KeyAxesCase{"WAndUpArrowOnce", {KeyCode::W, KeyCode::UpArrow}, {0, 1}},
                      KeyAxesCase{"OtherKeysNothing", {KeyCode::Space, KeyCode::LeftShift, KeyCode::E}, {0, 0}}),
    [](const ::testing::TestParamInfo<KeyAxesCase>& param) { return std::string(param.param.name); });

// ---- the whole layer on a screen with the game's controls

class DesktopControlsTest : public ::testing::Test {
protected:
    // Lays out a joystick at the lower left, a look pad at the lower right, a fire control and a
    // menu button, with gaps between them for clicks that hit nothing. Handlers record into game,
    // which is already made when this body runs.
    DesktopControlsTest() {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        canvas = &root.AddComponent<RectTransform>();
        stick = &Widget("Joystick", {0, 0}, {0.4f, 0.5f}).AddComponent<Joystick>();
        // Sets the scale of the drags in the tests: 50 across reads 0.5, and 100 is full
        // deflection.
        stick->SetRadius(100);
        pad = &Widget("LookPad", {0.5f, 0}, {1, 0.5f}).AddComponent<TouchPad>();
        // Halves the mouse's motion: 40 across gives 20 on the axis.
        pad->SetSensitivity(0.5f);
        GameObject& fire = Widget("Fire", {0.8f, 0.6f}, {0.9f, 0.7f});
        fire.AddComponent<Image>();
        auto& trigger = fire.AddComponent<PointerTrigger>();
        trigger.onPointerDown().Add(game, "Started");
        // The array holds the arguments of the call, which the switchboard records as "Pick 0 up".
        trigger.onPointerUp().Add(game, "Pick", nlohmann::json::array({0, "up"}));
        auto& shortcut = fire.AddComponent<KeyShortcut>();
        shortcut.key = KeyCode::Space;
        // Lets a click that lands on no control press this one too, besides the space key.
        shortcut.pointerMisses = true;
        GameObject& menu = Widget("Menu", {0.0f, 0.8f}, {0.2f, 1});
        menu.AddComponent<Image>();
        menu.AddComponent<Button>().onClick().Add(game, "Pick", nlohmann::json::array({1, "menu"}));
        // The tests start with the keyboard and mouse standing in for touch; the last one turns
        // this off again.
        input().SetDesktopControls(true);
    }

    // The corners are fractions of the canvas. With a size delta of zero the widget fills exactly
    // the span between its anchors, so the joystick takes the left 40 percent of the lower half.
    GameObject& Widget(const std::string& name, Vector2 min, Vector2 max) {
        GameObject& object = engine.CreateObject(name, &canvas->transform());
        auto& area = object.AddComponent<RectTransform>();
        area.SetAnchorMin(min);
        area.SetAnchorMax(max);
        area.SetSizeDelta({0, 0});
        return object;
    }
    InputServer& input() { return engine.Service<InputServer>(); }
    ScriptedInput& script() { return input().scripted(); }
    // Takes the same fractions as Widget, so a test can aim at a control by its anchors whatever
    // the screen's size: (0.2, 0.25) is the joystick's centre.
    Vector2 At(float x, float y) const { return {x * float(Screen::width()), y * float(Screen::height())}; }

    Engine engine;
    RectTransform* canvas = nullptr;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // is made with the engine.
    Switchboard& game = AddSwitchboard(engine, "Game");
    Joystick* stick = nullptr;
    TouchPad* pad = nullptr;
};

TEST_F(DesktopControlsTest, KeysHoldTheJoystickAndLettingGoLiftsIt) {
    int started = 0, ended = 0;
    stick->touchStarted.Subscribe([&] { ++started; });
    stick->touchEnded.Subscribe([&] { ++ended; });
    script().HoldKey(KeyCode::W);
    engine.Step();
    EXPECT_TRUE(stick->isTouched());
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    // W is still held, so the direction turns to the diagonal within the same touch.
    script().HoldKey(KeyCode::D);
    engine.Step();
    EXPECT_NEAR(stick->Horizontal(), kDiagonal, 1e-5);
    EXPECT_NEAR(stick->Vertical(), kDiagonal, 1e-5);
    // Both keys go up before the next step, so the joystick sees one letting go and not a frame
    // with D alone.
    script().ReleaseKey(KeyCode::W);
    script().ReleaseKey(KeyCode::D);
    engine.Step();
    EXPECT_FALSE(stick->isTouched());
    EXPECT_EQ(started, 1);  // one touch from the first key to the last
    EXPECT_EQ(ended, 1);
}

TEST_F(DesktopControlsTest, TheRightButtonsDragLooksByTheMouseMotionTimesTheSensitivity) {
    script().SetMousePosition(At(0.2f, 0.9f));  // anywhere: the drag need not start on the pad
    script().HoldMouseButton(1);
    engine.Step();
    EXPECT_TRUE(pad->isTouched());
    // The first frame only sets where the drag starts; there is no motion to report yet.
    EXPECT_EQ(pad->axes(), Vector2());
    script().SetMousePosition(At(0.2f, 0.9f) + Vector2(40, -10));
    engine.Step();
    // The motion of this one frame times the sensitivity: 40 * 0.5 = 20 and -10 * 0.5 = -5. It
    // does not add up over frames, as the next step shows.
    EXPECT_FLOAT_EQ(pad->axisX(), 20);
    EXPECT_FLOAT_EQ(pad->axisY(), -5);
    engine.Step();  // the mouse rests: the view rests
    EXPECT_EQ(pad->axes(), Vector2());
    script().ReleaseMouseButton(1);
    engine.Step();
    EXPECT_FALSE(pad->isTouched());
}

TEST_F(DesktopControlsTest, TheLeftButtonDragsTheJoystickItComesDownOn) {
    script().SetMousePosition(At(0.2f, 0.25f));
    script().HoldMouseButton(0);
    engine.Step();
    EXPECT_TRUE(stick->isTouched());
    script().SetMousePosition(At(0.2f, 0.25f) + Vector2(50, 0));
    engine.Step();
    // 50 from where the button came down, over the radius of 100.
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    script().ReleaseMouseButton(0);
    engine.Step();
    EXPECT_FALSE(stick->isTouched());
    EXPECT_TRUE(game.calls.empty());  // a drag on a control fires nothing
}

TEST_F(DesktopControlsTest, SpaceAndAClickOnNothingPressTheFireControlAndAClickOnAButtonClicksIt) {
    // A press lasts one frame: the key is down in the first step, which gives "Started", and up in
    // the second, which gives "Pick 0 up".
    script().PressKey(KeyCode::Space);
    engine.Step();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Started"}));
    engine.Step();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Started", "Pick 0 up"}));

    game.calls.clear();
    script().SetMousePosition(At(0.5f, 0.75f));  // on no widget and no control
    script().PressMouseButton(0);
    engine.Step();
    engine.Step();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Started", "Pick 0 up"}));

    game.calls.clear();
    script().SetMousePosition(At(0.1f, 0.9f));  // on the menu button
    script().PressMouseButton(0);
    engine.Step();
    engine.Step();
    // The menu's call alone: a click that lands on a widget is no miss, so the fire control stays
    // quiet.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Pick 1 menu"}));
}

TEST_F(DesktopControlsTest, KeysLeaveAJoystickAFingerHolds) {
    script().BeginTouch(3, At(0.2f, 0.25f));
    engine.Step();
    // A full radius to the left, hence -1. W goes down in the same frame and would give a vertical
    // 1 if keys could take the joystick over.
    script().MoveTouch(3, At(0.2f, 0.25f) + Vector2(-100, 0));
    script().HoldKey(KeyCode::W);
    engine.Step();
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    script().ReleaseKey(KeyCode::W);
    engine.Step();
    EXPECT_TRUE(stick->isTouched());  // letting go of the key does not lift the finger
}

TEST_F(DesktopControlsTest, WithoutDesktopControlsKeysAndTheRightButtonMoveNothing) {
    // Switched off before the first step, so no key or button has been read with the layer on.
    input().SetDesktopControls(false);
    script().HoldKey(KeyCode::W);
    script().HoldMouseButton(1);
    engine.Step();
    EXPECT_FALSE(stick->isTouched());
    EXPECT_FALSE(pad->isTouched());
}

}  // namespace
}  // namespace engine::testing
