// Sliders, toggles and buttons: values kept in range, changes passed on, pictures swapped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Switchboard.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// `game` is built from `engine`, so `engine` has to be declared first. Tests that load a scene
// file use a switchboard from that file instead of this one.
class WidgetsTest : public ::testing::Test {
protected:
    Engine engine;
    Switchboard& game = AddSwitchboard(engine, "Game");
};

// Halves go to the even neighbour: 42.5 becomes 42, but 43.5 becomes 44. Rounding never leaves the
// range, so 100.6 ends at 100. With the minimum at 10 and the maximum at 0, setting 12 gives 10.
TEST_F(WidgetsTest, ASliderKeepsItsValueInRangeAndRoundsWholeNumbersHalfToEven) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 100, false, 42.5f, 42.5f}, {0, 100, false, 150, 100},   {0, 100, false, -3, 0},
        {0, 100, true, 42.4f, 42},     {0, 100, true, 42.5f, 42},   {0, 100, true, 43.5f, 44},
        {0, 100, true, 99.7f, 100},    {0, 100, true, 100.6f, 100}, {10, 0, false, 12, 10},  // range upside down
        {0, 1, false, 0.25f, 0.25f},
    };
    // A new slider for each case keeps the range and value of the case before from affecting the
    // next.
    for (const Case& c : cases) {
        auto& slider = engine.CreateObject("Bar").AddComponent<Slider>();
        slider.SetMaxValue(c.max);
        slider.SetMinValue(c.min);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

// Six changes lead to three calls. Lowering the maximum to 50 pulls the value down from 100 and is
// passed on like any other change, while the silent setter moves it to 10 unrecorded. The
// normalized value is then 10 / 50 = 0.2. The six decimals in the expected text come from
// `std::to_string`.
TEST_F(WidgetsTest, ASliderPassesOnlyRealChangesAndRangeChangesPullTheValueIn) {
    auto& slider = engine.CreateObject("Bar").AddComponent<Slider>();
    slider.SetMaxValue(100);
    slider.onValueChanged().AddPassingValue(game, "SetLevel");
    slider.SetValue(80);
    slider.SetValue(80);   // no change
    slider.SetValue(120);  // clamped to 100
    slider.SetValue(130);  // still 100: no change
    slider.SetMaxValue(50);
    slider.SetValueWithoutNotify(10);
    EXPECT_THAT(game.calls, ElementsAre("SetLevel 80.000000", "SetLevel 100.000000", "SetLevel 50.000000"));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.2f);
}

// The value 250 stands before its limits in the file. Clamping it while the fields are still being
// read would use whatever range was there before, so the limits must apply once all fields are in.
TEST_F(WidgetsTest, ValuesFromSceneFilesReadWithinTheRangeWhateverTheFieldOrder) {
    TempFolder folder;
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [{"name": "Bar", "components": [
        {"type": "Slider", "fields": {"value": 250, "wholeNumbers": true, "minValue": 0, "maxValue": 100}}]}]})"));
    EXPECT_FLOAT_EQ(engine.FindObjectByName("Bar")->GetComponent<Slider>()->value(), 100);
}

// Each change calls both listeners in file order. The argument "value" stands for the new state,
// while the list [7, "fixed"] is passed unchanged every time. Only the first two clicks change
// anything: setting the state it already has is silent, and a toggle that is not interactable
// ignores clicks.
TEST_F(WidgetsTest, AToggleFlipsOnClickAndPassesItsNewState) {
    TempFolder folder;
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [
        {"name": "Board", "components": [{"type": "Switchboard"}]},
        {"name": "Touch", "components": [{"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
          {"target": "Board", "type": "Switchboard", "call": "SetFlag", "args": "value"},
          {"target": "Board", "type": "Switchboard", "call": "Pick", "args": [7, "fixed"]}]}}]}]})"));
    auto& toggle = *engine.FindObjectByName("Touch")->GetComponent<Toggle>();
    // A reference, so it shows the calls made after this line as well.
    const auto& calls = engine.FindObjectByName("Board")->GetComponent<Switchboard>()->calls;
    toggle.OnPointerClick();
    toggle.OnPointerClick();
    toggle.SetIsOn(false);  // already off
    toggle.SetInteractable(false);
    toggle.OnPointerClick();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_THAT(calls, ElementsAre("SetFlag true", "Pick 7 fixed", "SetFlag false", "Pick 7 fixed"));
}

// The image is added after the button and still found, so the answer cannot be settled when the
// button is created. An image set explicitly wins over the one on the same object.
TEST_F(WidgetsTest, AButtonsPictureIsItsImageFieldOrElseTheImageBesideIt) {
    GameObject& tab = engine.CreateObject("Tab");
    auto& button = tab.AddComponent<Button>();
    EXPECT_EQ(button.image(), nullptr);
    auto& own = tab.AddComponent<Image>();
    EXPECT_EQ(button.image(), &own);
    auto& other = engine.CreateObject("Frame").AddComponent<Image>();
    button.SetImage(&other);
    EXPECT_EQ(button.image(), &other);
    auto picture = Sprite::FromColor(Color::red());
    // Setting the sprite through the button must reach Frame's image, which shows that `image`
    // hands out the component itself.
    button.image()->SetSprite(picture);
    EXPECT_EQ(other.sprite(), picture.get());
}

}  // namespace
}  // namespace engine::testing
