// Toasts: text and placement from the "Message" template, removed after game seconds.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/SSTools.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

// Builds the template as Message/Panel/Box/Label, with the rectangle on Panel and the text on
// Label. The three pointers refer to the template's own parts, not to a toast made from it, which
// is found by its clone name.
class SSToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine.CreateTemplateObject("Message");
        GameObject& panel = engine.CreateTemplateObject("Panel", &root->transform());
        panelRect = &panel.AddComponent<RectTransform>();
        GameObject& box = engine.CreateTemplateObject("Box", &panel.transform());
        label = &engine.CreateTemplateObject("Label", &box.transform()).AddComponent<Text>();
        engine::Resources::AddTemplate("Message", *root);
    }
    GameObject* Toast() const { return engine.FindObjectByName("Message(Clone)"); }
    static std::string ToastText(GameObject& toast) {
        return toast.transform().Find("Panel/Box/Label")->gameObject().GetComponent<Text>()->text();
    }
    // Frames of 1/30 s until the toast is gone; -1 if it outlives `limit` frames.
    int FramesUntilGone(int limit) {
        // Counting starts at 1 and the check follows the step, so a toast removed during the 60th
        // frame gives 60.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step();
            if (!Toast()) return frame;
        }
        return -1;
    }

    engine::testing::ScopedResources resources;
    engine::Engine engine;
    GameObject* root = nullptr;
    RectTransform* panelRect = nullptr;
    Text* label = nullptr;
};

TEST_F(SSToolsTest, CentredTwoSecondToastShowsTheTextAndGoesAfterTwoSeconds) {
    SSTools::ShowMessage("Saved", SSTools::Position::center, SSTools::Time::twoSecond);
    GameObject* toast = Toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(ToastText(*toast), "Saved");
    // Child 0 of the clone is its Panel, so this reads the placement of the visible toast and not
    // of the template.
    auto* placed = toast->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(placed->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(placed->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(placed->anchoredPosition(), Vector2(0.5f, 0));
    EXPECT_EQ(label->text(), "Saved");  // the template itself carries the last message
    // Two game seconds at 30 frames a second make 60 frames.
    EXPECT_EQ(FramesUntilGone(200), 60);
}

TEST_F(SSToolsTest, EachDurationCountsGameSeconds) {
    // The value 7 is no named duration and behaves like three seconds, giving 90 frames. Each
    // round runs until its toast has gone, so the next search by name cannot find an older one.
    const std::pair<SSTools::Time, int> cases[] = {{SSTools::Time::threeSecond, 90},
                                                   {SSTools::Time::twoSecond, 60},
                                                   {SSTools::Time::oneSecond, 30},
                                                   {static_cast<SSTools::Time>(7), 90}};
    for (const auto& [time, frames] : cases) {
        SSTools::ShowMessage("x", SSTools::Position::top, time);
        EXPECT_EQ(FramesUntilGone(400), frames) << int(time);
    }
    engine.clock().SetTimeScale(0.5f);  // slow motion stretches a toast
    SSTools::ShowMessage("x", SSTools::Position::top, SSTools::Time::oneSecond);
    // At half speed one game second takes two seconds of frames, so the count doubles from 30 to
    // 60.
    EXPECT_EQ(FramesUntilGone(400), 60);
}

// The placement is read from the template's panel, since ShowMessage writes it there and the clone
// takes it over. This also avoids searching by name while toasts of earlier rounds are still
// showing.
TEST_F(SSToolsTest, EachPositionSetsBothAnchorsToOnePointThenTheOffset) {
    struct Case {
        SSTools::Position position;
        Vector2 anchor, anchoredPosition;
    };
    const Case cases[] = {
        {SSTools::Position::top, {0.5f, 1}, {0.5f, -100}},
        {SSTools::Position::bottom, {0.5f, 0}, {0.5f, 50}},
        {SSTools::Position::center, {0.5f, 0.5f}, {0.5f, 0}},
        {SSTools::Position::NoInternet, {0.5f, 1.05f}, {0.5f, -105}},
    };
    for (const Case& c : cases) {
        // The anchors are spread to opposite corners before each call, so values left by the
        // previous round cannot pass and a call that sets just one anchor is caught. For
        // NoInternet the anchor lies above the top edge, at 1.05, and the offset pulls it down by
        // 105.
        panelRect->SetAnchorMin({0, 0});
        panelRect->SetAnchorMax({1, 1});
        SSTools::ShowMessage("x", c.position, SSTools::Time::oneSecond);
        EXPECT_EQ(panelRect->anchorMin(), c.anchor) << int(c.position);
        EXPECT_EQ(panelRect->anchorMax(), c.anchor) << int(c.position);
        EXPECT_EQ(panelRect->anchoredPosition(), c.anchoredPosition) << int(c.position);
    }
    panelRect->SetAnchorMin({0, 0});
    SSTools::ShowMessage("x", static_cast<SSTools::Position>(9), SSTools::Time::oneSecond);
    EXPECT_EQ(panelRect->anchorMin(), Vector2(0, 0));  // an unknown position changes nothing
}

TEST_F(SSToolsTest, SeveralToastsCanShowAtOnce) {
    SSTools::ShowMessage("one", SSTools::Position::top, SSTools::Time::oneSecond);
    SSTools::ShowMessage("two", SSTools::Position::bottom, SSTools::Time::threeSecond);
    int toasts = 0;
    // A search by name returns a single object, so the toasts are counted among the root objects,
    // where each clone is placed.
    for (engine::Transform* top : engine.rootObjects()) toasts += top->gameObject().name() == "Message(Clone)";
    EXPECT_EQ(toasts, 2);
}

TEST_F(SSToolsTest, AnIncompleteTemplateShowsNothing) {
    // The cases remove the whole template, the label object, only its Text, only the panel's
    // rectangle, and the panel with everything below it. Destroy takes effect during the next
    // frame and therefore needs a Step, while DestroyImmediate does not.
    const std::function<void()> breakages[] = {
        [&] { engine::Resources::Clear(); },
        [&] { engine.DestroyImmediate(label->gameObject()); },
        [&] {
            engine.Destroy(*label);
            engine.Step();
        },
        [&] {
            engine.Destroy(*panelRect);
            engine.Step();
        },
        [&] { engine.DestroyImmediate(panelRect->gameObject()); },
    };
    for (const auto& breakTemplate : breakages) {
        // SetUp is called by hand to build a complete template for each round. The lambdas capture
        // by reference and read label and panelRect when they run, so they break the newest one.
        SetUp();
        breakTemplate();
        SSTools::ShowMessage("x", SSTools::Position::top, SSTools::Time::oneSecond);
        EXPECT_EQ(Toast(), nullptr);
    }
}

}  // namespace
