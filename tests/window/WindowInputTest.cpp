// What the window's keys, mouse and fingers do in the game, through the engine's input layer
// only: SDL events in, joystick and touch-pad axes, held keys and pressed controls out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyShortcut.h"
#include "platform/input/TouchPad.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/WindowInput.h"

namespace engine {
namespace {

// Keeps the presses in the order they arrive, so a case can check both which controls fired and
// how often; a control pressed twice leaves two entries.
class Presses : public Component {
    ENGINE_TYPE(Presses, Component)
public:
    void Fire() { calls.push_back("fire"); }
    void Menu() { calls.push_back("menu"); }
    std::vector<std::string> calls;
};
// The fixture binds its controls to these operations by name, so the strings here must match the
// ones it passes to Add.
ENGINE_DEFINE_TYPE(Presses, "Tests.Presses") { type.Operation("Fire", &Presses::Fire).Operation("Menu", &Presses::Menu); }

// ---- SDL events, in window pixels of a 640 x 360 window (a third of the 1920 x 1080 screen)

constexpr float kWidth = 640, kHeight = 360;

// Only the scancode is filled in, not the key symbol, so the cases exercise mapping by physical
// key rather than by keyboard layout.
SDL_Event Key(SDL_Scancode code, bool down = true, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    return event;
}
// Carries the absolute position and leaves the relative fields unset, so a drag has to come from
// the difference between successive positions.
SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}
// A which of SDL_TOUCH_MOUSEID marks a click that SDL made from a touch; the default 0 stands for
// an ordinary mouse. This function hides the engine's Button class in here, which is why the
// fixture writes engine::Button.
SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, unlike mouse pixels, so the division
    // lets cases use the same pixel coordinates for both: (128, 270) becomes (0.2, 0.75).
    event.tfinger.x = x / kWidth;
    event.tfinger.y = y / kHeight;
    return event;
}

struct MappingCase {
    const char* name;
    // Each inner list is followed by one engine step, and an empty list is a frame in which
    // nothing happens.
    std::vector<std::vector<SDL_Event>> frames;  // the events before each frame
    std::optional<Vector2> stick;                // its axes after the last frame; none: not touched
    // Holds the movement of the last frame, not a running total: a pad still pressed but not moved
    // expects (0, 0), while an empty value means no touch at all.
    std::optional<Vector2> pad;
    std::vector<std::string> presses;  // the controls pressed, in order
    // The list must be complete and free of duplicates, because the test also compares its size
    // with the number of keys held.
    std::vector<KeyCode> held = {};    // keys the game sees held after the last frame
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MappingCase; failures then show the case's name instead of raw bytes.
void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.name; }

// The game's screen: a joystick at the bottom left (radius 150), a touch pad at the bottom
// right (sensitivity 0.5), a fire control that Space and clicks on nothing press, a menu button
// at the top left.
class WindowInputTest : public ::testing::TestWithParam<MappingCase> {
protected:
    WindowInputTest() {
        Screen::SetSize(1920, 1080);
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        canvas = &root.AddComponent<RectTransform>();
        presses = &engine.CreateObject("Game").AddComponent<Presses>();
        stick = &Widget("Joystick", {0, 0}, {0.4f, 0.5f}).AddComponent<Joystick>();
        // The radius is in screen points, so 150 is 50 window pixels: dragging 25 pixels from the
        // middle gives an axis of 0.5.
        stick->SetRadius(150);
        pad = &Widget("LookPad", {0.5f, 0}, {1, 0.5f}).AddComponent<TouchPad>();
        pad->SetSensitivity(0.5f);
        // Covers window x 512 to 576 and y 108 to 144, as window y runs down while anchors run up.
        // The click at (320, 120) therefore misses it and reaches it only through the shortcut.
        GameObject& fire = Widget("Fire", {0.8f, 0.6f}, {0.9f, 0.7f});
        fire.AddComponent<Image>();
        fire.AddComponent<PointerTrigger>().onPointerDown().Add(*presses, "Fire");
        auto& shortcut = fire.AddComponent<KeyShortcut>();
        shortcut.key = KeyCode::Space;
        shortcut.pointerMisses = true;
        // Covers window x 0 to 128 and y 0 to 72, so the cases' click and tap at (40, 30) land
        // inside.
        GameObject& menu = Widget("Menu", {0.0f, 0.8f}, {0.2f, 1});
        menu.AddComponent<Image>();
        menu.AddComponent<engine::Button>().onClick().Add(*presses, "Menu");
        window.SetMapping(ScreenMapping::For(int(kWidth), int(kHeight)));
        input().SetSource(&window);
        input().SetDesktopControls(true);
    }
    // The window member is destroyed before the engine, being declared after it, so the input
    // server must drop its pointer first.
    ~WindowInputTest() override { input().SetSource(nullptr); }

    // The anchors are fractions of the canvas measured from the bottom left, and a zero size delta
    // makes the rectangle fill exactly the area between them. The canvas pointer must be set
    // before the first call.
    GameObject& Widget(const std::string& name, Vector2 min, Vector2 max) {
        GameObject& object = engine.CreateObject(name, &canvas->transform());
        auto& area = object.AddComponent<RectTransform>();
        area.SetAnchorMin(min);
        area.SetAnchorMax(max);
        area.SetSizeDelta({0, 0});
        return object;
    }
    InputServer& input() { return engine.Service<InputServer>(); }

    Engine engine;
    // The callback tells the window's input whether a point lies on a control. It looks up the
    // service at each call, so it needs the engine to outlive this member, which the declaration
    // order ensures.
    WindowInput window{[this](Vector2 point) { return engine.Service<PointerEvents>().HitTest(point) != nullptr; }};
    RectTransform* canvas = nullptr;
    Presses* presses = nullptr;
    Joystick* stick = nullptr;
    TouchPad* pad = nullptr;
};

// Compares the touched state first and reads the axes only when both sides have them, so an empty
// expectation is never dereferenced. Being untouched and being touched at (0, 0) are different
// results.
void ExpectAxes(const char* what, const TouchControl& control, const std::optional<Vector2>& expected) {
    EXPECT_EQ(control.isTouched(), expected.has_value()) << what;
    if (!expected || !control.isTouched()) return;
    EXPECT_NEAR(control.axes().x, expected->x, 1e-4) << what;
    EXPECT_NEAR(control.axes().y, expected->y, 1e-4) << what;
}

TEST_P(WindowInputTest, EventsReachTheGameAsAxesKeysAndPresses) {
    const MappingCase& c = GetParam();
    for (const auto& events : c.frames) {
        // All events of a frame go in before its single step, which is why the cases put a press
        // and its release in separate frames.
        for (const SDL_Event& event : events) window.Handle(event);
        engine.Step();
    }
    ExpectAxes("joystick", *stick, c.stick);
    ExpectAxes("touch pad", *pad, c.pad);
    EXPECT_EQ(presses->calls, c.presses);
    for (KeyCode key : c.held) EXPECT_TRUE(Input::GetKey(key)) << KeyCodeName(key);
    int heldCount = 0;
    // Together with the loop above, the count proves that exactly the listed keys are held and no
    // extra one is. It starts at 1, leaving code 0 out.
    for (int key = 1; key < kKeyCodeCount; ++key) heldCount += Input::GetKey(KeyCode(key));
    EXPECT_EQ(heldCount, int(c.held.size()));
}

// One over the square root of two: two arrow keys together give a direction of length 1, not (-1,
// 1).
constexpr float kDiagonal = 0.70710678f;

// The joystick's middle is at window (128, 270); the pad's at (480, 270).
INSTANTIATE_TEST_SUITE_P(
    Mapping, WindowInputTest,
    ::testing::Values(
        MappingCase{"W", {{Key(SDL_SCANCODE_W)}}, Vector2(0, 1), {}, {}, {KeyCode::W}},
        MappingCase{"D", {{Key(SDL_SCANCODE_D)}}, Vector2(1, 0), {}, {}, {KeyCode::D}},
        MappingCase{"UpAndLeftArrows",
                    {{Key(SDL_SCANCODE_UP), Key(SDL_SCANCODE_LEFT)}},
                    Vector2(-kDiagonal, kDiagonal),
                    {},
                    {},
                    {KeyCode::UpArrow, KeyCode::LeftArrow}},
        MappingCase{"SThenLetGo", {{Key(SDL_SCANCODE_S)}, {Key(SDL_SCANCODE_S, false)}}, {}, {}, {}},
        MappingCase{"KeyRepeatChangesNothing",
                    {{Key(SDL_SCANCODE_A)}, {Key(SDL_SCANCODE_A, true, true)}},
                    Vector2(-1, 0),
                    {},
                    {},
                    {KeyCode::A}},
        MappingCase{"RunAndCrouchKeys",
                    {{Key(SDL_SCANCODE_LSHIFT), Key(SDL_SCANCODE_LCTRL)}},
                    {},
                    {},
                    {},
                    {KeyCode::LeftShift, KeyCode::LeftControl}},
        MappingCase{"WeaponKeys",
                    {{Key(SDL_SCANCODE_G), Key(SDL_SCANCODE_R), Key(SDL_SCANCODE_E), Key(SDL_SCANCODE_KP_ENTER)}},
                    {},
                    {},
                    {},
                    {KeyCode::G, KeyCode::R, KeyCode::E, KeyCode::KeypadEnter}},
        MappingCase{"DigitRowAndKeypad", {{Key(SDL_SCANCODE_0), Key(SDL_SCANCODE_KP_7)}}, {}, {}, {},
                    {KeyCode::Alpha0, KeyCode::Keypad7}},
        MappingCase{"KeysTheGameHasNoneFor", {{Key(SDL_SCANCODE_F13), Key(SDL_SCANCODE_CAPSLOCK)}}, {}, {}, {}},
        MappingCase{"SpacePressesFire", {{Key(SDL_SCANCODE_SPACE)}}, {}, {}, {"fire"}, {KeyCode::Space}},
        MappingCase{"ClickOnNothingFires",
                    {{Button(SDL_BUTTON_LEFT, true, 320, 120)}, {Button(SDL_BUTTON_LEFT, false, 320, 120)}},
                    {},
                    {},
                    {"fire"}},
        MappingCase{"ClickOnTheMenuButton",
                    {{Button(SDL_BUTTON_LEFT, true, 40, 30)}, {Button(SDL_BUTTON_LEFT, false, 40, 30)}},
                    {},
                    {},
                    {"menu"}},
        MappingCase{"LeftButtonDragsTheJoystick",
                    {{Button(SDL_BUTTON_LEFT, true, 128, 270)}, {Motion(153, 270)}},
                    Vector2(0.5f, 0),
                    {},
                    {}},
        // 40 pixels right and 10 up: 120 and 30 screen points, times the sensitivity.
        MappingCase{"RightButtonDragLooks",
                    {{Motion(100, 100)}, {Button(SDL_BUTTON_RIGHT, true, 100, 100)}, {Motion(140, 90)}},
                    {},
                    Vector2(60, 15),
                    {}},
        MappingCase{"RightButtonRestingLooksNowhere",
                    {{Button(SDL_BUTTON_RIGHT, true, 100, 100)}, {Motion(140, 90)}, {}},
                    {},
                    Vector2(0, 0),
                    {}},
        MappingCase{"AFingerDragsTheJoystick",
                    {{Finger(SDL_FINGERDOWN, 7, 128, 270)}, {Finger(SDL_FINGERMOTION, 7, 128, 245)}},
                    Vector2(0, 0.5f),
                    {},
                    {}},
        MappingCase{"TwoFingersMoveAndLookAtOnce",
                    {{Finger(SDL_FINGERDOWN, 1, 128, 270), Finger(SDL_FINGERDOWN, 2, 480, 270)},
                     {Finger(SDL_FINGERMOTION, 1, 103, 270), Finger(SDL_FINGERMOTION, 2, 490, 270)}},
                    Vector2(-0.5f, 0),
                    Vector2(15, 0),
                    {}},
        MappingCase{"ALiftedFingerLetsGo",
                    {{Finger(SDL_FINGERDOWN, 1, 128, 270)}, {Finger(SDL_FINGERUP, 1, 128, 270)}, {}},
                    {},
                    {},
                    {}},
        MappingCase{"ATapOnTheMenuButton",
                    {{Finger(SDL_FINGERDOWN, 4, 40, 30)}, {Finger(SDL_FINGERUP, 4, 40, 30)}, {}},
                    {},
                    {},
                    {"menu"}},
        // SDL repeats a finger as a mouse click; the finger alone counts.
        MappingCase{"MouseEventsFromATouchAreIgnored",
                    {{Button(SDL_BUTTON_LEFT, true, 40, 30, SDL_TOUCH_MOUSEID)},
                     {Button(SDL_BUTTON_LEFT, false, 40, 30, SDL_TOUCH_MOUSEID)}},
                    {},
                    {},
                    {}}),
    [](const ::testing::TestParamInfo<MappingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
