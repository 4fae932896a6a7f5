// Widget rectangles inside their parents, and scroll views over taller content.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine::testing {
namespace {

// Fixes the screen at 800 by 600 so that the tests can state sizes as plain numbers. The size is
// set through a static call and belongs to no engine, so TearDown puts 1920 by 1080 back;
// otherwise the small screen would carry over into later tests in the same process.
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    void TearDown() override { Screen::SetSize(1920, 1080); }

    // A null `parent` makes the object a root. The pivot is left at its default, which the tests
    // rely on being the centre.
    RectTransform& Widget(const std::string& name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 sizeDelta) {
        GameObject& object = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta(sizeDelta);
        return rect;
    }
    // The 10 by 10 size differs from the screen on purpose: a result that used it instead of the
    // screen size would stand out.
    RectTransform& CanvasRoot() {
        RectTransform& root = Widget("Canvas", nullptr, {0, 0}, {0, 0}, {10, 10});
        root.gameObject().AddComponent<Canvas>();
        return root;
    }
    Engine engine;
};

// Follows one icon anchored to the top right corner of a stretched panel. Its anchored position,
// (-395, -295), stays fixed from the first placement on, and each later local position is the
// panel's current corner plus that offset.
TEST_F(RectTransformTest, LayoutPassesPlaceWhatMovedWasReshapedAboveOrCameBack) {
    RectTransform& canvas = CanvasRoot();
    RectTransform& panel = Widget("Panel", &canvas, {0, 0}, {1, 1}, {0, 0});
    RectTransform& icon = Widget("Icon", &panel, {1, 1}, {1, 1}, {10, 10});
    RectTransform& still = Widget("Still", &canvas, {0, 0}, {0, 0}, {10, 10});
    engine.Step();
    EXPECT_FALSE(still.isLayoutDue());

    // A hidden object is skipped by the layout pass and does not count as due, although it has
    // moved. Showing it makes it due again, and the next step turns the new local position into an
    // anchored one.
    icon.gameObject().SetActive(false);
    icon.transform().SetLocalPosition({5, 5, 0});  // moved while hidden: taken in once shown
    engine.Step();
    EXPECT_FALSE(icon.isLayoutDue());
    icon.gameObject().SetActive(true);
    EXPECT_TRUE(icon.isLayoutDue());
    engine.Step();
    EXPECT_FALSE(icon.isLayoutDue());
    EXPECT_EQ(icon.anchoredPosition(), Vector2(5 - 400, 5 - 300)) << "from the panel's top right corner";

    // The panel shrinks to 600 by 500, so its corner lies at (300, 250) from its centre. Reshaping
    // it makes its child due but not its sibling `still`.
    panel.SetSizeDelta({-200, -100});  // the corner moves in by 100, 50
    EXPECT_TRUE(icon.isLayoutDue());
    EXPECT_FALSE(still.isLayoutDue());
    engine.Step();
    EXPECT_EQ(icon.transform().localPosition(), Vector3(300 - 395, 250 - 295, 0));

    // The wider screen reaches the icon through two levels: the canvas becomes 1000 wide and the
    // panel 800, so the corner moves to (400, 250) and the icon to (5, -45). The canvas itself
    // sits at half the screen size.
    Screen::SetSize(1000, 600);
    engine.Step();
    EXPECT_EQ(canvas.transform().localPosition(), Vector3(500, 300, 0));
    EXPECT_EQ(icon.transform().localPosition(), Vector3(400 - 395, 250 - 295, 0));
}

// The rectangle is given relative to the pivot, so a centred one starts at minus half its size:
// -400, -300. No step runs first, so `rect` must be right before any layout pass.
TEST_F(RectTransformTest, RootCanvasCoversTheScreenWhateverItsOwnSize) {
    RectTransform& canvas = CanvasRoot();
    EXPECT_EQ(canvas.rect(), (Rect{-400, -300, 800, 600}));
    EXPECT_TRUE(canvas.isRootCanvas());
}

// Each axis is parent size times anchor span plus size delta. In the last case the width is 800 *
// (0.75 - 0.25) + 10 = 410 and the height 600 * 0.5 + 0 = 300.
TEST_F(RectTransformTest, SizeIsTheAnchoredSpanOfTheParentPlusTheSizeDelta) {
    RectTransform& canvas = CanvasRoot();
    struct Case {
        Vector2 anchorMin, anchorMax, sizeDelta, expectedSize;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {120, 40}, {120, 40}},  // fixed size
        {{0, 0}, {1, 1}, {0, 0}, {800, 600}},                // stretched
        {{0, 0}, {1, 1}, {-20, -10}, {780, 590}},            // stretched with margins
        {{0.25f, 0}, {0.75f, 0.5f}, {10, 0}, {410, 300}},    // partial span
    };
    // The children pile up under one canvas, which is harmless because a rectangle depends on its
    // parent and not on its siblings.
    for (const Case& c : cases) {
        RectTransform& child = Widget("Child", &canvas, c.anchorMin, c.anchorMax, c.sizeDelta);
        EXPECT_EQ(child.rect().size(), c.expectedSize);
        EXPECT_FALSE(child.isRootCanvas());
    }
}

// Half is 400 by 600, so Inner is 400 - 100 = 300 wide and 600 * 0.5 = 300 high. With the pivot at
// the top left, the rectangle runs right from 0 and down to -300.
TEST_F(RectTransformTest, NestedRectanglesCompoundAndThePivotPlacesTheCorner) {
    RectTransform& canvas = CanvasRoot();
    RectTransform& half = Widget("Half", &canvas, {0, 0}, {0.5f, 1}, {0, 0});
    RectTransform& inner = Widget("Inner", &half, {0, 0}, {1, 0.5f}, {-100, 0});
    inner.SetPivot({0, 1});
    EXPECT_EQ(inner.rect(), (Rect{0, -300, 300, 300}));
    // A canvas below another rectangle is an ordinary widget.
    inner.gameObject().AddComponent<Canvas>();
    EXPECT_EQ(inner.rect().size(), Vector2(300, 300));
}

// The anchors span a whole parent, but with no parent that span adds nothing and 50 by 60 is left.
TEST_F(RectTransformTest, WithoutParentOrCanvasOnlyTheSizeDeltaCounts) {
    RectTransform& loose = Widget("Loose", nullptr, {0, 0}, {1, 1}, {50, 60});
    EXPECT_EQ(loose.rect().size(), Vector2(50, 60));
}

// The content is 400 high in a view of 100, which leaves 300 to scroll. Position 1 is the top and
// 0 the bottom, so the offset is (1 - position) * 300: 0.5 gives 150, and -2 is clamped to 0 and
// gives 300.
TEST_F(RectTransformTest, ScrollPositionIsClampedAndShowsThatPartOfTheContent) {
    RectTransform& canvas = CanvasRoot();
    RectTransform& view = Widget("View", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    RectTransform& content = Widget("Content", &view, {0, 1}, {1, 1}, {0, 400});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    const std::pair<float, float> cases[] = {{1, 0}, {0, 300}, {0.5f, 150}, {-2, 300}, {7, 0}};
    for (const auto& [position, contentY] : cases) {
        scroll.SetVerticalNormalizedPosition(position);
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), std::clamp(position, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(content.anchoredPosition().y, contentY) << position;
    }
    // Content minus view would be 50 - 100 = -50 here; the offset must stay 0 and not turn
    // negative.
    content.SetSizeDelta({0, 50});  // shorter than the view: nothing to scroll
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0);
}

}  // namespace
}  // namespace engine::testing
