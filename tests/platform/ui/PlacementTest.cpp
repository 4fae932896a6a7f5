// Widget rectangles and their transforms agree: screen placement, moves through either, resizes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::testing {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The screen size for the test's life, set before the canvas is made.
struct ScreenOfSize {
    ScreenOfSize(int width, int height) { Screen::SetSize(width, height); }
    ~ScreenOfSize() { Screen::SetSize(1920, 1080); }
};

class PlacementTest : public ::testing::Test {
protected:
    RectTransform& Widget(const std::string& name, RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 sizeDelta, Vector2 anchoredPosition = {}) {
        auto& rect = engine.CreateObject(name, &parent.transform()).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    ScreenOfSize screen{800, 600};
    Engine engine;
    RectTransform& canvas = [this]() -> RectTransform& {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        return root.AddComponent<RectTransform>();
    }();
};

TEST_F(PlacementTest, WidgetsLieOnScreenWhereAnchorsPivotAndAnchoredPositionPutThem) {
    EXPECT_EQ(canvas.transform().position(), Vector3(400, 300, 0));
    EXPECT_EQ(canvas.sizeDelta(), Vector2(800, 600));
    ExpectRect(canvas.screenRect(), {0, 0, 800, 600});

    // Top-centre anchor, 100 below it: a toast.
    RectTransform& toast = Widget("Toast", canvas, {0.5f, 1}, {0.5f, 1}, {200, 50}, {0, -100});
    EXPECT_EQ(toast.transform().position(), Vector3(400, 500, 0));
    ExpectRect(toast.screenRect(), {300, 475, 200, 50});
    // Stretched over the lower half with a margin, pivot at the bottom left.
    RectTransform& bar = Widget("Bar", canvas, {0, 0}, {1, 0.5f}, {-20, -20}, {10, 10});
    bar.SetPivot({0, 0});
    ExpectRect(bar.screenRect(), {10, 10, 780, 280});
    // A child of a scaled parent is scaled with it, about the parent's pivot.
    toast.transform().SetLocalScale({2, 2, 1});
    RectTransform& icon = Widget("Icon", toast, {0, 0}, {0, 0}, {10, 10}, {5, 5});
    ExpectRect(toast.screenRect(), {200, 450, 400, 100});
    ExpectRect(icon.screenRect(), {200, 450, 20, 20});
}

TEST_F(PlacementTest, AMoveThroughTheTransformShowsInTheAnchoredPositionAndBack) {
    RectTransform& coin = Widget("Coin", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    coin.transform().SetPosition({100, 50, 0});  // as a coin icon flying across the screen is moved
    EXPECT_EQ(coin.anchoredPosition(), Vector2(-300, -250));
    ExpectRect(coin.screenRect(), {80, 30, 40, 40});
    coin.SetAnchoredPosition({10, 0});
    EXPECT_EQ(coin.transform().position(), Vector3(410, 300, 0));
    // Moved by code that only touches the transform: the frame's layout pass takes it in.
    coin.transform().SetLocalPosition({-100, 0, 0});
    engine.Step();
    EXPECT_EQ(coin.anchoredPosition(), Vector2(-100, 0));
}

TEST_F(PlacementTest, ResizingKeepsAnchoredPositionsSoChildrenFollowTheirAnchors) {
    RectTransform& panel = Widget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    RectTransform& close = Widget("Close", panel, {1, 1}, {1, 1}, {20, 20}, {-10, -10});
    EXPECT_EQ(close.transform().position(), Vector3(490, 390, 0));
    panel.SetSizeDelta({400, 200});
    engine.Step();  // the child's transform follows at the next layout pass, or when it is read
    EXPECT_EQ(close.transform().position(), Vector3(590, 390, 0));
    EXPECT_EQ(close.anchoredPosition(), Vector2(-10, -10));
    // The screen changes size: the canvas and everything on it follow.
    Screen::SetSize(1000, 600);
    ExpectRect(close.screenRect(), {680, 380, 20, 20});
}

TEST_F(PlacementTest, ReparentingWithoutKeepingTheWorldPositionKeepsTheAnchoredPlacement) {
    // As the popup background is laid out: built at the root, then put under the canvas.
    auto& background = engine.CreateObject("PopupBackground").AddComponent<RectTransform>();
    background.SetAnchorMin({0, 0});
    background.SetAnchorMax({1, 1});
    background.SetSizeDelta(canvas.sizeDelta());
    background.transform().SetParent(&canvas.transform(), false);
    ExpectRect(background.screenRect(), {-400, -300, 1600, 1200});
    EXPECT_EQ(background.transform().position(), Vector3(400, 300, 0));
}

}  // namespace
}  // namespace engine::testing
