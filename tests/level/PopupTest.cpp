// Popups: closing through the "Close" state, their sounds, and the dimming background laid
// directly behind the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelRun.h"
#include "level/Popup.h"
#include "level/PopupController.h"
#include "level/PopupHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundServer.h"
#include "platform/core/Debug.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Writes down the volume of every sound started.
class VolumeLog : public engine::SoundDevice {
public:
    std::vector<float> started;
    void StartVoice(engine::VoiceId, const engine::AudioClip&, bool, engine::VoiceMix mix) override {
        started.push_back(mix.volume);
    }
    void MixVoice(engine::VoiceId, engine::VoiceMix) override {}
    void StopVoice(engine::VoiceId) override {}
    void PauseAll(bool) override {}
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.engine().Service<engine::SoundServer>().SetDevice(&sounds);
        run.Load();
        run.Frame();
    }
    GameObject& panel() { return run.At("Canvas/TaskPanel"); }
    PopupController& controller() { return run.Get<PopupController>("Canvas/TaskPanel"); }
    std::string state(GameObject& object) {
        return object.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).stateName;
    }
    GameObject* background() { return run.engine().FindObjectByName(PopupController::kBackgroundName); }
    void Open() {
        panel().SetActive(true);
        run.Frame();  // "Open" starts and calls Open()
    }

    VolumeLog sounds;  // outlives the engine
    LevelRun run;
};

TEST_F(PopupTest, OpeningLaysTheBackgroundDirectlyBehindThePanel) {
    const int placeBefore = panel().transform().GetSiblingIndex();
    Open();
    GameObject* dim = background();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(controller().background(), dim);
    engine::Transform& canvas = run.At("Canvas").transform();
    EXPECT_EQ(dim->transform().parent(), &canvas);
    EXPECT_EQ(dim->transform().GetSiblingIndex(), placeBefore);
    EXPECT_EQ(panel().transform().GetSiblingIndex(), placeBefore + 1);
    EXPECT_EQ(canvas.GetChild(placeBefore + 1), &panel().transform());

    auto* rect = dim->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{1920, 1080}));
    EXPECT_EQ(dim->transform().localScale(), engine::Vector3::one());

    auto* image = dim->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->width(), 1);
    ASSERT_EQ(image->sprite()->pixels().size(), 1u);
    EXPECT_EQ(image->sprite()->pixels()[0], (engine::Color{0.039215688f, 0.039215688f, 0.039215688f, 0.6f}));
    EXPECT_EQ(image->sprite()->pixelsPerUnit(), 1);
    ASSERT_EQ(sounds.started.size(), 1u);
    EXPECT_FLOAT_EQ(sounds.started[0], 0.8f) << "the open sound";
}

TEST_F(PopupTest, BackgroundFadesInOverFourTenthsOfRealTimeInSlowMotion) {
    run.engine().clock().SetTimeScale(0.05f);
    Open();
    auto& image = *background()->GetComponent<engine::Image>();
    EXPECT_LT(image.drawnAlpha(), 0.1f);
    run.RealSeconds(0.2);
    EXPECT_NEAR(image.drawnAlpha(), 0.58f, 0.09f);
    run.RealSeconds(0.21);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 1);
}

TEST_F(PopupTest, ClosingPlaysCloseAndTakesTheBackgroundAwayAtOnce) {
    Open();
    run.RealSeconds(1);  // the open sound is over
    controller().PopupClose();
    EXPECT_EQ(state(panel()), "Close");
    ASSERT_EQ(sounds.started.size(), 2u);
    EXPECT_FLOAT_EQ(sounds.started[1], 0.9f) << "the close sound";
    run.Frame();
    EXPECT_EQ(background(), nullptr);
    EXPECT_TRUE(panel().activeSelf()) << "the closing animation still plays";
    run.RealSeconds(0.25);
    EXPECT_FALSE(panel().activeSelf()) << "the end of \"Close\" deactivated the panel";
}

TEST_F(PopupTest, NoCloseSoundWhileThePanelIsStillSounding) {
    Open();
    controller().PopupClose();  // the open sound still plays
    EXPECT_EQ(sounds.started.size(), 1u);
}

TEST_F(PopupTest, ClosingAgainWhileClosingDoesNotRestartTheAnimation) {
    Open();
    controller().PopupClose();
    int frames = 0;
    while (panel().activeSelf() && frames < 30) {
        controller().PopupClose();
        run.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 8) << "a quarter of a second, as if asked once";
}

TEST_F(PopupTest, ReopeningMakesAFreshBackgroundEveryTime) {
    Open();
    controller().PopupClose();
    run.RealSeconds(0.3);
    Open();
    ASSERT_NE(background(), nullptr);
    EXPECT_EQ(background()->transform().GetSiblingIndex() + 1, panel().transform().GetSiblingIndex());
    EXPECT_EQ(state(panel()), "Open");
    std::vector<engine::Component*> images;
    run.engine().FindAll(engine::Image::StaticType(), images);
    int backgrounds = 0;
    for (engine::Component* image : images) backgrounds += image->gameObject().name() == "PopupBackground";
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(PopupTest, ClosingAPanelThatNeverOpenedLeavesOtherBackgrounds) {
    run.At("Canvas/InfoPanel").SetActive(true);
    run.Frame();
    GameObject* infoBackground = background();
    ASSERT_NE(infoBackground, nullptr);
    // The task panel, never opened, made no background of its own. Its inactive animator and
    // sound source say so on the console.
    const engine::Debug::Sink saved = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    controller().PopupClose();
    engine::Debug::SetSink(saved);
    run.Frame();
    EXPECT_EQ(background(), infoBackground);
}

TEST_F(PopupTest, PlainPopupClosesOnlyWhenOpen) {
    GameObject& menu = run.At("Canvas/MainPanel");
    Popup& popup = run.Get<Popup>("Canvas/MainPanel");
    popup.PopupClose();
    EXPECT_EQ(state(menu), "Close");
    run.RealSeconds(0.3);
    EXPECT_FALSE(menu.activeSelf());
    popup.PopupClose();  // closed: nothing to play
    EXPECT_FALSE(menu.activeSelf());
}

TEST_F(PopupTest, HandlerSoundsOnOpenAndOnEveryClose) {
    GameObject& page = run.engine().CreateObject("Page", &run.At("Canvas").transform());
    page.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& handler = page.AddComponent<PopupHandler>();
    handler.OpenClip = engine::Resources::Load<engine::AudioClip>("Short");
    handler.CloseClip = engine::Resources::Load<engine::AudioClip>("Short");
    handler.Open();
    handler.PopupClose();  // no animator: nothing to play, but the sound plays all the same
    EXPECT_EQ(sounds.started, (std::vector<float>{1, 1}));
    handler.Close();
    EXPECT_FALSE(page.activeSelf());
}

}  // namespace
