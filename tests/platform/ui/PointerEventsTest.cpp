// Pointer hits go to the top-most widget drawn, clicks to the control on it or above it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Switchboard.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class PointerEventsTest : public ::testing::Test {
protected:
    PointerEventsTest() {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        canvas = &root.AddComponent<RectTransform>();
    }
    // A widget with an image at `position` (anchored at the centre of the screen), `size` big.
    GameObject& Widget(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent ? parent : &canvas->transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object.AddComponent<Image>();
        return object;
    }
    Button& AddButton(GameObject& object, const std::string& label) {
        auto& button = object.AddComponent<Button>();
        button.onClick().Add(board, "Pick", nlohmann::json::array({0, label}));
        return button;
    }
    PointerEvents& pointer() { return engine.Service<PointerEvents>(); }

    Engine engine;
    RectTransform* canvas = nullptr;
    Switchboard& board = AddSwitchboard(engine, "Board");
    const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
};

TEST_F(PointerEventsTest, TheLastWidgetDrawnUnderThePointIsHit) {
    GameObject& back = Widget("Back", {}, {400, 400});
    GameObject& front = Widget("Front", {100, 0}, {100, 100});
    GameObject& badge = Widget("Badge", {0, 0}, {20, 20}, &back.transform());  // child of Back, drawn after it
    struct Case {
        Vector2 offset;
        GameObject* expected;
    };
    const Case cases[] = {
        {{-150, 0}, &back}, {{100, 0}, &front}, {{0, 0}, &badge}, {{300, 0}, nullptr}, {{149, 49}, &front}};
    for (const Case& c : cases) EXPECT_EQ(pointer().HitTest(centre + c.offset), c.expected) << c.offset.x;

    // Sibling order decides: moving Back last puts it (and its badge) over Front.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(pointer().HitTest(centre + Vector2(100, 0)), &back);
    // Widgets that do not take hits are seen through: no hit target, disabled, inactive.
    back.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(pointer().HitTest(centre + Vector2(100, 0)), &front);
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(pointer().HitTest(centre + Vector2(100, 0)), nullptr);
    badge.SetActive(false);
    EXPECT_EQ(pointer().HitTest(centre), nullptr);
    // A widget outside any canvas is not part of the user interface.
    GameObject& loose = engine.CreateObject("Loose");
    loose.AddComponent<RectTransform>().SetSizeDelta({5000, 5000});
    loose.AddComponent<Text>();
    EXPECT_EQ(pointer().HitTest(centre), nullptr);
}

TEST_F(PointerEventsTest, AClickReachesTheButtonOnTheHitWidgetOrTheNearestAboveIt) {
    GameObject& buy = Widget("Buy", {}, {200, 100});
    AddButton(buy, "buy");
    Widget("Label", {}, {50, 20}, &buy.transform()).AddComponent<Text>();  // text on the button
    GameObject& cover = Widget("Cover", {300, 0}, {100, 100});
    AddButton(cover, "cover").SetInteractable(false);

    EXPECT_EQ(pointer().ClickAt(centre), &buy);  // on the label: bubbles up to the button
    EXPECT_EQ(pointer().ClickAt(centre + Vector2(90, 0)), &buy);
    EXPECT_EQ(pointer().ClickAt(centre + Vector2(300, 0)), &cover);  // reached, but not interactable
    EXPECT_EQ(pointer().ClickAt(centre + Vector2(0, 300)), nullptr);
    EXPECT_THAT(board.calls, ElementsAre("Pick 0 buy", "Pick 0 buy"));
}

TEST_F(PointerEventsTest, ReleasingOverAnotherControlIsNoClickButPressAndReleaseStillArrive) {
    GameObject& fire = Widget("Fire", {-200, 0}, {100, 100});
    auto& trigger = fire.AddComponent<PointerTrigger>();
    trigger.onPointerDown().Add(board, "Pick", nlohmann::json::array({1, "down"}));
    trigger.onPointerUp().Add(board, "Pick", nlohmann::json::array({2, "up"}));
    AddButton(fire, "fire");
    AddButton(Widget("Other", {200, 0}, {100, 100}), "other");

    pointer().PointerDown(centre + Vector2(-200, 0), 4);
    pointer().PointerUp(centre + Vector2(200, 0), 4);  // slid off onto the other button
    EXPECT_THAT(board.calls, ElementsAre("Pick 1 down", "Pick 2 up"));
    board.calls.clear();
    pointer().PointerDown(centre + Vector2(-200, 0), 4);
    pointer().PointerUp(centre + Vector2(-190, 10), 4);
    EXPECT_THAT(board.calls, ElementsAre("Pick 1 down", "Pick 2 up", "Pick 0 fire"));
}

}  // namespace
}  // namespace engine::testing
