// Drawn alpha and its fades in game and real time; pictures made while the game runs.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace engine::testing {
namespace {

// Starts alpha fades on images and steps the engine frame by frame to check how far they have
// come, then follows the lifetime of a picture shared between images. A frame is 1/30 s of real
// time, and a fade's last argument chooses real time (true) or game time (false), which the
// clock's scale slows. The drawn alpha is kept apart from the image's own colour and multiplied
// into it for drawing. An image holds shared ownership of its picture, so the picture outlives the
// caller's pointer.
class FadeTest : public ::testing::Test {
protected:
    Engine engine;
    // Made by the engine declared above it, so the order of these two members matters.
    Image& image = engine.CreateObject("PopupBackground").AddComponent<Image>();
};

TEST_F(FadeTest, AGameTimeFadeStretchesUnderSlowMotionAndARealTimeFadeDoesNot) {
    Image& realTime = engine.CreateObject("Other").AddComponent<Image>();
    engine.clock().SetTimeScale(0.05f);
    image.SetDrawnAlpha(0);
    realTime.SetDrawnAlpha(0);
    image.CrossFadeAlpha(1, 0.4f, false);
    realTime.CrossFadeAlpha(1, 0.4f, true);

    // 0.4 s of frames: the real-time fade is done; the game-time one has seen 0.02 s.
    for (int frame = 0; frame < 11; ++frame) engine.Step();
    // 0.4 s is 12 frames, so after 11 the fade is at 11/12 and still running.
    EXPECT_NEAR(realTime.drawnAlpha(), 11.0 / 12, 1e-4);
    EXPECT_TRUE(realTime.isFading());
    engine.Step();
    EXPECT_FLOAT_EQ(realTime.drawnAlpha(), 1);
    EXPECT_FALSE(realTime.isFading());
    // 12 frames at a scale of 0.05 are 0.02 s of game time, a twentieth of 0.4 s.
    EXPECT_NEAR(image.drawnAlpha(), 0.05, 1e-4);

    // Back at full speed the rest (0.38 s of game time) takes 12 frames minus the 0.6 already run.
    engine.clock().SetTimeScale(1);
    // Eleven full-speed frames bring the game-time fade to about 0.387 s, or 0.97. The twelfth
    // passes 0.4 s, and the alpha must stop at 1.
    for (int frame = 0; frame < 11; ++frame) engine.Step();
    EXPECT_LT(image.drawnAlpha(), 1);
    engine.Step();
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 1);
}

TEST_F(FadeTest, TheDrawnAlphaMultipliesTheColourWhichTheFadeLeavesAlone) {
    image.SetColor({0.04f, 0.04f, 0.04f, 0.6f});
    image.SetDrawnAlpha(0);
    image.CrossFadeAlpha(1, 0.2f, true);
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    // Three of six frames give a drawn alpha of 0.5, and 0.5 * 0.6 = 0.3.
    EXPECT_NEAR(image.drawnColor().a, 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(image.color().a, 0.6f);
}

TEST_F(FadeTest, ANewFadeStartsFromWhereTheLastOneGotAndReplacesIt) {
    image.CrossFadeAlpha(0, 0.2f, true);  // 1 -> 0 over 6 frames
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    ASSERT_NEAR(image.drawnAlpha(), 0.5f, 1e-4);
    image.CrossFadeAlpha(1, 0.1f, true);  // 0.5 -> 1 over 3 frames
    engine.Step();
    // A third of the way from 0.5 to 1, about 0.667. A first fade still running would pull it
    // towards 0.
    EXPECT_NEAR(image.drawnAlpha(), 0.5f + 0.5f / 3, 1e-4);
    for (int frame = 0; frame < 2; ++frame) engine.Step();
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 1);
}

TEST_F(FadeTest, NoDurationOrAnInactiveObjectSetsAtOnceAndDeactivatingStopsAFade) {
    // With no duration the value is there at once, before a frame has run.
    image.CrossFadeAlpha(0.25f, 0, true);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.25f);
    image.CrossFadeAlpha(1, 1, true);
    engine.Step();
    const float reached = image.drawnAlpha();
    image.gameObject().SetActive(false);
    // Longer than the 30 frames the fade would have needed, so an unchanged alpha shows that it
    // stopped and was not just slow.
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), reached);
    EXPECT_FALSE(image.isFading());
    // The object is inactive, so the one-second duration is ignored and the alpha jumps to its
    // target.
    image.CrossFadeAlpha(0, 1, false);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0);
    // A graphic destroyed mid-fade is simply forgotten.
    image.gameObject().SetActive(true);
    image.CrossFadeAlpha(1, 1, false);
    engine.Destroy(image.gameObject());
    // No check follows: the test passes if the frames run through with the fading image gone.
    engine.RunFrames(2);
}

TEST(PictureTest, AOnePixelPictureMadeAtRunTimeLivesAsLongAsAnImageOrCopyHoldsIt) {
    Engine engine;
    const Color grey{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0.6f};
    std::shared_ptr<Sprite> picture = Sprite::FromColor(grey);
    EXPECT_EQ(picture->width(), 1);
    EXPECT_EQ(picture->height(), 1);
    ASSERT_EQ(picture->pixels().size(), 1u);
    EXPECT_EQ(picture->pixels()[0], grey);
    EXPECT_EQ(picture->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(picture->pixelsPerUnit(), 1);

    GameObject& original = engine.CreateObject("Background");
    original.AddComponent<Image>().SetSprite(picture);
    std::weak_ptr<Sprite> watch = picture;
    // Leaves the image as the one owner, while the weak pointer watches without keeping the
    // picture alive.
    picture.reset();
    // Copied while the original still exists, so the copy takes its own share before the original
    // goes.
    GameObject& copy = engine.Instantiate(original);
    engine.DestroyImmediate(original);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(copy.GetComponent<Image>()->sprite(), watch.lock().get());
    // Gives up the copy's share, the last one once the original has been freed.
    copy.GetComponent<Image>()->SetSprite(nullptr);
    engine.Step();  // the destroyed original is freed at the end of a frame
    EXPECT_TRUE(watch.expired());

    // A 2 by 2 picture needs four pixels and gets one, so it is refused.
    EXPECT_THROW(Sprite::FromPixels(2, 2, {grey}), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
