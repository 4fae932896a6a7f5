// The settings screen: the global mute and the three web pages.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/GameSettings.h"
#include "foundation/SettingsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"

namespace ORVANE::Utilities {
namespace {

using engine::Application;
using engine::AudioListener;

// The audio pause, the address opener and the settings instance are shared by the whole process,
// so they are reset on both sides of a test. The opener captures this fixture and has to be
// replaced before the fixture goes. It records each address instead of starting a browser.
class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ForgetInstance();
        AudioListener::SetPause(false);
        previousOpener_ = Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Application::SetUrlOpener(previousOpener_);
        AudioListener::SetPause(false);
        GameSettings::ForgetInstance();
    }
    // Each call creates another object with its own component, so a test that needs the same
    // screen twice keeps the reference.
    SettingsManager& Screen() { return engine.CreateObject("Settings").AddComponent<SettingsManager>(); }

    engine::testing::ScopedApplication app;
    engine::testing::ScopedResources resources;
    engine::Engine engine;
    std::vector<std::string> opened;

private:
    Application::UrlOpener previousOpener_;
};

TEST_F(SettingsManagerTest, FirstFrameAppliesTheSettingsMuteState) {
    auto muted = std::make_unique<GameSettings>();
    // SoundStatus means muted when true, in spite of its name, and the setter also writes "True"
    // to the preferences.
    muted->SoundStatus(true);
    engine::Resources::Add("GameSettings", std::move(muted));
    Screen();
    // Adding the component changes nothing yet; the mute state is applied when the first frame
    // runs.
    EXPECT_FALSE(AudioListener::pause());
    engine.Step();
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(SettingsManagerTest, TheSavedMuteStateOutlivesARelaunch) {
    // Stands for a relaunch: only the saved text exists and no asset is registered, so the default
    // settings, which are not muted, must take on the saved state.
    app.prefs().SetString("Sound", "True");
    Screen();
    engine.Step();
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(GameSettings::Instance().SoundStatus());
}

TEST_F(SettingsManagerTest, ASavedUnmuteOverridesAMutedSettingsAsset) {
    auto muted = std::make_unique<GameSettings>();
    muted->SoundStatus(true);
    engine::Resources::Add("GameSettings", std::move(muted));
    // This has to come after the setter above, which saved "True" itself. The saved value then
    // wins over the asset's flag, and the flag is updated to agree with it.
    app.prefs().SetString("Sound", "False");
    Screen();
    engine.Step();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(GameSettings::Instance().SoundStatus());
}

TEST_F(SettingsManagerTest, ASavedMuteThatIsNotABooleanIsReportedAndTheAssetsStateStands) {
    // "loud" cannot be parsed as a boolean. The error is caught and reported once, the default
    // unmuted state stays, and the stored text is not overwritten.
    app.prefs().SetString("Sound", "loud");
    engine::testing::CapturedConsole console;
    Screen();
    engine.Step();
    EXPECT_FALSE(AudioListener::pause());
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_NE(console.entries[0].message.find("Sound"), std::string::npos);
    EXPECT_EQ(app.prefs().GetString("Sound"), "loud") << "nothing saved is lost";
}

// Each toggle has to keep the listener's pause, the settings flag and the saved text in step, so
// all three are checked after both calls.
TEST_F(SettingsManagerTest, TogglingTwiceRestoresThePauseAndLeavesSoundSavedFalse) {
    SettingsManager& settings = Screen();
    engine.Step();
    ASSERT_FALSE(AudioListener::pause());
    settings.ToggleSound();
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(GameSettings::Instance().SoundStatus());
    EXPECT_EQ(app.prefs().GetString("Sound"), "True");
    settings.ToggleSound();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(GameSettings::Instance().SoundStatus());
    EXPECT_EQ(app.prefs().GetString("Sound"), "False");
}

TEST_F(SettingsManagerTest, ToggleFollowsTheActualPauseNotTheStoredFlag) {
    SettingsManager& settings = Screen();
    // No frame has run, so the stored flag is still false while the audio is paused. Toggling from
    // the real pause gives unpaused and saves "False"; toggling from the flag would have left it
    // paused and saved "True".
    AudioListener::SetPause(true);  // paused by someone else
    settings.ToggleSound();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(app.prefs().GetString("Sound"), "False");
}

TEST_F(SettingsManagerTest, ButtonsOpenTheAndroidAddressesByName) {
    auto authored = std::make_unique<GameSettings>();
    authored->url_Android_PrivacyPolicy = "https://example.com/privacy";
    // The iOS address differs from the Android one, so opening the wrong page would show in the
    // list.
    authored->url_iOS_PrivacyPolicy = "https://example.com/ios-privacy";
    authored->url_Android = "https://example.com/store";
    authored->url_Android_MoreGames = "https://example.com/more";
    engine::Resources::Add("GameSettings", std::move(authored));
    SettingsManager& settings = Screen();
    // The operations are looked up by their text names, the way a button refers to them, so
    // renaming a method without its registered name breaks this test.
    for (const char* button : {"OpenPrivacyPolicy", "OpenAppURL", "OpenMoreGames"}) {
        (*settings.type().FindOperation(button))(settings);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/store",
                                                "https://example.com/more"}));
}

TEST_F(SettingsManagerTest, AnAuthoredAddressThatIsNotAWebPageIsNotOpened) {
    auto authored = std::make_unique<GameSettings>();
    // A well-formed address with a scheme other than the web's must be refused before it reaches
    // the opener, leaving one console entry as the only trace.
    authored->url_Android = "file:///etc/passwd";
    engine::Resources::Add("GameSettings", std::move(authored));
    engine::testing::CapturedConsole console;
    Screen().OpenAppURL();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(console.entries.size(), 1u);
}

}  // namespace
}  // namespace ORVANE::Utilities
