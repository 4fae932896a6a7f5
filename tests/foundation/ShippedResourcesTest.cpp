// The settings, toast and log-row resources the game ships, read from the data folder.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/GameSettings.h"
#include "foundation/LogViewer.h"
#include "foundation/SSTools.h"
#include "platform/ads/AdSdkSettings.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"

namespace ORVANE::Utilities {
namespace {

using engine::Resources;

// Reads from the shipped folder; nothing is reported on the console while it does.
class ShippedResourcesTest : public ::testing::Test {
protected:
    // Member initialisers run before SetUp, so savedRoot already holds the earlier folder when the
    // root is changed here, and TearDown can put it back. The shared settings are forgotten on
    // both sides of a test so that no instance read from another folder is carried across.
    void SetUp() override {
        Resources::Clear();
        Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        GameSettings::ForgetInstance();
    }
    void TearDown() override {
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(console.entries.empty()) << console.entries.front().message;
        GameSettings::ForgetInstance();
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    std::filesystem::path savedRoot = Resources::root();
    engine::testing::ScopedApplication app;
    engine::testing::CapturedConsole console;
    // Declared last, so it is built after the scoped application and the captured console and
    // destroyed before them.
    engine::Engine engine;
};

TEST_F(ShippedResourcesTest, SettingsHoldThePlaceholderAddressesUnmutedWithNotifications) {
    ASSERT_NE(Resources::Load<GameSettings>("GameSettings"), nullptr);
    const GameSettings& settings = GameSettings::Instance();
    // Comparing addresses shows that the shared instance is the loaded resource itself and not a
    // copy with equal values.
    EXPECT_EQ(&settings, Resources::Load<GameSettings>("GameSettings"));
    EXPECT_FALSE(settings.SoundStatus());
    for (const std::string& url :
         {settings.url_Android_PrivacyPolicy, settings.url_Android, settings.url_Android_MoreGames,
          settings.url_iOS_PrivacyPolicy, settings.url_iOS, settings.url_iOS_MoreGames}) {
        EXPECT_EQ(url, GameSettings::kPlaceholderUrl);
    }
    EXPECT_EQ(settings.shareMessage, "Hey, Check this game out.");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(settings.notifications.empty());
    for (const Notification& notification : settings.notifications) {
        EXPECT_FALSE(notification.title.empty());
        // Delay() is compared with the test application's own now, so it has to be a moment that
        // still lies ahead.
        EXPECT_GT(notification.Delay(), app.now);
    }
}

TEST_F(ShippedResourcesTest, TheAdvertisingSdkRunsWithItsDefaultBehaviour) {
    const auto* settings = Resources::Load<engine::AdSdkSettings>(engine::AdSdkSettings::kResourceName);
    ASSERT_NE(settings, nullptr);
    // Comparing the JSON text covers all that ToJson writes in one check, and a failure prints
    // both versions.
    EXPECT_EQ(settings->behaviour().ToJson(), engine::AdSdkBehaviour{}.ToJson());
}

TEST_F(ShippedResourcesTest, TheMessageTemplateMakesAToastThatGoesAfterItsTime) {
    SSTools::ShowMessage("No connection", SSTools::Position::NoInternet, SSTools::Time::oneSecond);
    engine::GameObject* toast = engine.FindObjectByName("Message(Clone)");
    ASSERT_NE(toast, nullptr);
    engine::Transform& panel = *toast->transform().GetChild(0);
    // The text sits two levels below the panel, which is itself the toast's first child.
    EXPECT_EQ(panel.GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Text>()->text(), "No connection");
    EXPECT_EQ(panel.gameObject().GetComponent<engine::RectTransform>()->anchorMax(), engine::Vector2(0.5f, 1.05f));
    // Thirty frames are enough for a oneSecond toast to have removed itself.
    engine.RunFrames(30);
    EXPECT_EQ(engine.FindObjectByName("Message(Clone)"), nullptr);
}

TEST_F(ShippedResourcesTest, TheLogTemplateMakesEntriesWithTheirOwnText) {
    engine::GameObject& list = engine.CreateObject("Console");
    list.AddComponent<engine::RectTransform>();
    auto& content = engine.CreateObject("Content", &list.transform()).AddComponent<engine::RectTransform>();
    list.AddComponent<engine::ScrollRect>().SetContent(&content);
    // The field is static and outlives a test, so it is emptied before the viewer is added;
    // otherwise a scroll rect from an earlier scene could still be set.
    LogViewer::scrollRect.reset();
    list.AddComponent<LogViewer>();
    LogViewer::Log("one");
    LogViewer::LogError("two");
    // The count must hold before children 0 and 1 are dereferenced below.
    ASSERT_EQ(content.transform().childCount(), 2);
    auto* first = content.transform().GetChild(0)->gameObject().GetComponentInChildren<engine::Text>();
    auto* second = content.transform().GetChild(1)->gameObject().GetComponentInChildren<engine::Text>();
    EXPECT_EQ(first->text(), "ONE");
    EXPECT_EQ(first->color(), engine::Color::white());
    EXPECT_EQ(second->text(), "TWO");
    EXPECT_EQ(second->color(), engine::Color::red());
    // Two separate components prove that the second entry did not simply overwrite the first.
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace ORVANE::Utilities
