// Matching one rectangle to another every frame.
#include <gtest/gtest.h>

#include "foundation/SetResolution.h"
#include "platform/core/Engine.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// The matcher sits on its own object, so it can be switched off without touching either rectangle.
// The target's width and height differ, as do its two anchors, so a copy from the wrong source
// shows up in the numbers.
class SetResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = &engine.CreateObject("Target").AddComponent<RectTransform>();
        target->SetSizeDelta({300, 50});
        target->SetAnchoredPosition({10, 20});
        target->SetAnchorMin({0.1f, 0.2f});
        target->SetAnchorMax({0.9f, 0.8f});
        current = &engine.CreateObject("Current").AddComponent<RectTransform>();
        matcher = &engine.CreateObject("Matcher").AddComponent<SetResolution>();
        matcher->TargetWidth = target;
        matcher->CurrentWidth = current;
    }
    engine::Engine engine;
    RectTransform* target = nullptr;
    RectTransform* current = nullptr;
    SetResolution* matcher = nullptr;
};

TEST_F(SetResolutionTest, CopiesWidthTwiceAndTheMinimumAnchorIntoBothAnchors) {
    engine.Step();
    // A target of 300 by 50 gives 300 by 300: the width fills both sides and the height is
    // ignored. The same goes for the anchors, where (0.1, 0.2) lands in both and the target's
    // maximum is not copied.
    EXPECT_EQ(current->sizeDelta(), Vector2(300, 300));
    EXPECT_EQ(current->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(current->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(current->anchorMax(), Vector2(0.1f, 0.2f));
    // The readings themselves report the target as it is.
    EXPECT_EQ(matcher->GetMaxAnchors(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(matcher->GetHeight(), 300);

    // The second size shows that copying repeats every frame and is not done once at the start;
    // the new height of 999 is ignored as well.
    target->SetSizeDelta({120, 999});
    engine.Step();
    EXPECT_EQ(current->sizeDelta(), Vector2(120, 120));
}

TEST_F(SetResolutionTest, InactiveCopiesNothingAndMatchesOnTheFrameAfterActivation) {
    matcher->gameObject().SetActive(false);
    const Vector2 untouched = current->sizeDelta();
    engine.RunFrames(3);
    EXPECT_EQ(current->sizeDelta(), untouched);
    // Anchors of 0.5 are what a new rectangle starts with, so finding them here means nothing was
    // written.
    EXPECT_EQ(current->anchorMin(), Vector2(0.5f, 0.5f));
    matcher->gameObject().SetActive(true);
    // Activation alone copies nothing; the work belongs to the frame update, so the sizes match
    // only after the next Step.
    EXPECT_EQ(current->sizeDelta(), untouched);
    engine.Step();
    EXPECT_EQ(current->sizeDelta(), Vector2(300, 300));
    EXPECT_EQ(current->anchoredPosition(), Vector2(10, 20));
}

TEST_F(SetResolutionTest, AMissingRectangleIsSkipped) {
    matcher->TargetWidth.reset();
    engine.Step();
    EXPECT_EQ(current->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(matcher->GetWidth(), 0);
    // The target is put back before the other rectangle is destroyed, so only one is missing at a
    // time. The matcher still refers to the destroyed one and has to notice that it is gone.
    matcher->TargetWidth = target;
    engine.DestroyImmediate(current->gameObject());
    engine.Step();  // no crash with the copy target gone
}

}  // namespace
