#include "Picture.h"
#include "WindowTestSupport.h"

namespace {

// Where the HUD shows "LEVEL 01": the top middle of the screen; and the sky beside it.
constexpr Picture::Region kLevelText{0.40f, 0.02f, 0.60f, 0.09f};
constexpr Picture::Region kBesideLevelText{0.20f, 0.02f, 0.35f, 0.09f};
// The room ahead, between the HUD and the on-screen controls.
constexpr Picture::Region kView{0.05f, 0.15f, 0.95f, 0.55f};
// A strip on the left that no panel or control covers, before or after the level starts.
constexpr Picture::Region kOpenView{0.0f, 0.22f, 0.22f, 0.55f};
// Below the crosshair and the level's banners, left of the held gun.
constexpr Picture::Region kMiddle{0.2f, 0.53f, 0.65f, 0.66f};
constexpr Picture::Region kCorner{0.0f, 0.12f, 0.12f, 0.30f};

float NearWhiteShare(const Picture& picture, Picture::Region region) {
    int white = 0, count = 0;
    for (int y = int(region.top * float(picture.height)); y < int(region.bottom * float(picture.height)); ++y) {
        for (int x = int(region.left * float(picture.width)); x < int(region.right * float(picture.width)); ++x) {
            const uint8_t* p = picture.at(x, y);
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
            ++count;
        }
    }
    return float(white) / float(count);
}

class ScreenshotTest : public WindowTest {
protected:
    Picture Shoot(const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"screenshot", "--out", file(name).string(), "--size", "640x360"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args), 0) << errors();
        return Picture::Load(file(name));
    }
};

// The HUD's level number is drawn: white letters, where the sky beside them has none.
void ExpectLevelText(const Picture& picture) {
    const float letters = NearWhiteShare(picture, kLevelText);
    EXPECT_GT(letters, 0.03f);
    EXPECT_LT(letters, 0.6f);
    EXPECT_LT(NearWhiteShare(picture, kBesideLevelText), 0.01f);
}

TEST_F(ScreenshotTest, TheFirstLevelShowsItsRoomAndHudAndTheViewTurnsWithAWalk) {
    const Picture start = Shoot("start.png", {"--frames", "5"});
    ASSERT_EQ(start.width, 640);
    ASSERT_EQ(start.height, 360);
    ExpectLevelText(start);
    // Floor, walls and door in shades of their own, not a flat clear colour.
    EXPECT_GT(start.DistinctColours(kView), 12);

    // Standing where it starts, the player sees the same room later...
    const Picture waited = Shoot("waited.png", {"--frames", "85"});
    EXPECT_LT(waited.DifferentShare(start, kOpenView), 0.02f);
    // ...and a quarter turn to the right and a few steps later, another part of it, in the
    // middle of the view too, where nothing the player carries may hide it. The shot is taken
    // while still walking, at full speed: no slow-motion tint changes every pixel.
    const Picture started = Shoot("started.png", {"--frames", "25", "--script", data("walk.json")});
    const Picture walked = Shoot("walked.png", {"--frames", "85", "--script", data("walk.json")});
    ExpectLevelText(walked);
    EXPECT_GT(walked.DistinctColours(kView), 12);
    EXPECT_GT(walked.DifferentShare(start, kOpenView), 0.4f);
    EXPECT_GT(walked.DifferentShare(started, kMiddle), 0.5f);
}

TEST_F(ScreenshotTest, APopupOpensOverTheDimmedBackground) {
    const Picture before = Shoot("before.png", {"--frames", "40", "--script", data("popup.json")});
    const Picture open = Shoot("open.png", {"--frames", "70", "--script", data("popup.json")});
    // Outside the panel the room shows through the dimming, darker than before.
    EXPECT_LT(open.MeanBrightness(kCorner), before.MeanBrightness(kCorner) * 0.7f);
    EXPECT_GT(open.MeanBrightness(kCorner), 5.0f);
    // The panel itself is drawn over the middle of the screen.
    EXPECT_GT(open.DifferentShare(before, {0.35f, 0.3f, 0.65f, 0.7f}), 0.3f);
}

TEST_F(ScreenshotTest, AnAdvertCoversTheGameWithItsCountdownAndACloseControl) {
    const Picture early = Shoot("early.png", {"--frames", "60", "--script", data("advert.json")});
    const Picture later = Shoot("later.png", {"--frames", "90", "--script", data("advert.json")});
    // The HUD is hidden under it.
    EXPECT_LT(NearWhiteShare(early, kLevelText), 0.005f);
    // The seconds left count down: 4, then 3.
    constexpr Picture::Region countdown{0.4f, 0.53f, 0.6f, 0.67f};
    EXPECT_GT(NearWhiteShare(early, {0.25f, 0.4f, 0.75f, 0.5f}), 0.05f);  // the advert's title
    EXPECT_GT(later.DifferentShare(early, countdown), 0.02f);
    EXPECT_LT(later.DifferentShare(early, {0.0f, 0.7f, 0.3f, 1.0f}), 0.01f);  // the rest stays
    // The close control, top right, with its words on it.
    constexpr Picture::Region close{0.72f, 0.09f, 0.94f, 0.18f};
    EXPECT_GT(NearWhiteShare(early, close), 0.05f);
    EXPECT_GT(early.DistinctColours(close), early.DistinctColours({0.72f, 0.25f, 0.94f, 0.34f}));
}

TEST_F(ScreenshotTest, BadSizesAndAMissingOutputAreRefused) {
    EXPECT_EQ(Run({"screenshot", "--out", file("x.png").string(), "--size", "12x10000"}), 2);
    EXPECT_NE(errors().find("--size"), std::string::npos);
    EXPECT_EQ(Run({"screenshot", "--frames", "3"}), 2);
    EXPECT_NE(errors().find("--out"), std::string::npos);
    EXPECT_EQ(Run({"screenshot", "--out", (file("no such folder") / "x.png").string()}), 1);
    EXPECT_NE(errors().find("cannot write"), std::string::npos);
}

}  // namespace
