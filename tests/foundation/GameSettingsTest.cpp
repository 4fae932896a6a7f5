// The shared settings asset: loaded by name or defaulted, the saved mute state, notifications.
#include <gtest/gtest.h>

#include <set>

#include "FoundationTestSupport.h"
#include "foundation/GameSettings.h"
#include "platform/core/Engine.h"

namespace ORVANE::Utilities {

// An asset type whose full name holds the removed prefix twice.
class Dial : public SingletoneAsset<Dial> {
    // Registered under the singleton base, so Dial gets Instance, ResourceName and ForgetInstance
    // the same way GameSettings does.
    ENGINE_TYPE(Dial, SingletoneAsset<Dial>)
public:
    int level = 1;
};

// The registered name, not the C++ name, drives ResourceName. Removing "ORVANE.Utilities." at both
// places turns "ORVANE.Utilities.Tests.ORVANE.Utilities.Dial" into "Tests.Dial"; removing only the
// first match would leave it at the front of "Dial".
ENGINE_DEFINE_TYPE(Dial, "ORVANE.Utilities.Tests.ORVANE.Utilities.Dial") { type.Field("level", &Dial::level); }

namespace {

using engine::Resources;

// Singletons outlive a test unless they are forgotten, so both are dropped before and after each
// one. The scoped members are built before SetUp and destroyed after TearDown, so forgetting
// happens while the temporary preferences and resources are still in place.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() {
        GameSettings::ForgetInstance();
        Dial::ForgetInstance();
    }
    engine::testing::ScopedApplication app;
    engine::testing::ScopedResources resources;
};

TEST_F(GameSettingsTest, ResourceNameIsTheFullTypeNameWithoutTheUtilitiesNamespace) {
    EXPECT_EQ(GameSettings::ResourceName(), "GameSettings");
    EXPECT_EQ(Dial::ResourceName(), "Tests.Dial");
}

TEST_F(GameSettingsTest, TheNamedResourceIsLoadedOnceAndKept) {
    auto authored = std::make_unique<GameSettings>();
    authored->url_Android = "https://store.example.com/app";
    // The raw pointer is taken before ownership moves to Resources, so the test can compare
    // addresses and tell the loaded object from a copy.
    GameSettings* loaded = authored.get();
    Resources::Add("GameSettings", std::move(authored));
    EXPECT_EQ(&GameSettings::Instance(), loaded);
    EXPECT_EQ(&GameSettings::Instance(), loaded);
    EXPECT_EQ(GameSettings::Instance().url_Android, "https://store.example.com/app");
}

TEST_F(GameSettingsTest, AMissingOrWronglyTypedResourceGivesOneDefaultInstance) {
    // The entry sits under the very name Dial looks up but holds another type, so the load has to
    // fall through to a default Dial with level 1. The second Instance call must return that same
    // object, not build a new one.
    Resources::Add("Tests.Dial", std::make_unique<GameSettings>());  // not a Dial
    Dial& made = Dial::Instance();
    EXPECT_EQ(made.level, 1);
    EXPECT_EQ(&Dial::Instance(), &made);

    const GameSettings& defaults = GameSettings::Instance();
    EXPECT_EQ(&GameSettings::Instance(), &defaults);
    for (const std::string* url :
         {&defaults.url_Android_PrivacyPolicy, &defaults.url_iOS_PrivacyPolicy, &defaults.url_Android,
          &defaults.url_iOS, &defaults.url_Android_MoreGames, &defaults.url_iOS_MoreGames}) {
        EXPECT_EQ(*url, GameSettings::kPlaceholderUrl);
        // The placeholder has to pass the web address check itself, because an unconfigured game
        // still hands it to the code that opens pages.
        EXPECT_TRUE(engine::Application::IsWebAddress(*url));
    }
    EXPECT_EQ(defaults.shareMessage, "Hey, Check this game out.");
    EXPECT_FALSE(defaults.SoundStatus());
    EXPECT_EQ(defaults.adType, GameSettings::AdType::Config0);
    EXPECT_TRUE(defaults.adSdkAppKey.empty());
    EXPECT_TRUE(defaults.notifications.empty());
}

TEST_F(GameSettingsTest, ClearingTheResourcesLetsTheInstanceGoAndTheNextOneLoadsAgain) {
    auto authored = std::make_unique<GameSettings>();
    authored->url_Android = "https://store.example.com/app";
    Resources::Add("GameSettings", std::move(authored));
    ASSERT_EQ(GameSettings::Instance().url_Android, "https://store.example.com/app");
    // The shared pointer returned by LoadShared dies at the end of this statement and leaves only
    // the weak one. It can therefore expire on Clear only if the singleton holds no owning
    // reference of its own.
    std::weak_ptr<GameSettings> held = Resources::LoadShared<GameSettings>("GameSettings");
    Resources::Clear();
    EXPECT_TRUE(held.expired()) << "the instance keeps the cleared resource alive";
    EXPECT_EQ(GameSettings::Instance().url_Android, GameSettings::kPlaceholderUrl);
}

// A newly built engine becomes the current one, and the settings instance follows the current
// engine. The Scope makes the first engine current again while the second still exists. It is
// declared after the second engine, so it is undone before that engine goes.
TEST_F(GameSettingsTest, EachEngineHasItsOwnInstanceAndItGoesWithTheEngine) {
    auto first = std::make_unique<engine::Engine>();
    GameSettings::Instance().shareMessage = "first";
    {
        engine::Engine second;
        EXPECT_EQ(GameSettings::Instance().shareMessage, "Hey, Check this game out.");
        GameSettings::Instance().shareMessage = "second";
        engine::Engine::Scope scope(*first);
        EXPECT_EQ(GameSettings::Instance().shareMessage, "first");
    }
    EXPECT_EQ(GameSettings::Instance().shareMessage, "first");
    // With the first engine gone its edited instance goes too, so the next access sees the default
    // message again.
    first.reset();
    EXPECT_EQ(GameSettings::Instance().shareMessage, "Hey, Check this game out.");
}

TEST_F(GameSettingsTest, WritingSoundStatusSavesItAsTextAtOnce) {
    GameSettings& settings = GameSettings::Instance();
    settings.SoundStatus(true);
    EXPECT_TRUE(settings.SoundStatus());
    EXPECT_EQ(app.prefs().GetString("Sound"), "True");
    // No pending changes right after the setter means it flushed by itself, so a mute choice does
    // not wait for a later save.
    EXPECT_FALSE(app.prefs().HasPendingChanges());
    settings.SoundStatus(false);
    EXPECT_EQ(app.prefs().GetString("Sound"), "False");
}

TEST_F(GameSettingsTest, RandomNotificationsComeFromTheEngineGeneratorOverTheWholeList) {
    GameSettings settings;
    for (const char* title : {"a", "b", "c"}) settings.notifications.push_back({title, "", 0, 0, 0});
    // Each draw builds a new engine from the seed, and GetRandomNotification picks up the current
    // engine's generator without being given it. Equal seeds must therefore repeat the whole
    // sequence of 60 titles.
    auto draw = [&](uint32_t seed) {
        engine::Engine engine(seed);
        std::vector<std::string> titles;
        for (int i = 0; i < 60; ++i) titles.push_back(settings.GetRandomNotification().title);
        return titles;
    };
    const std::vector<std::string> first = draw(7);
    EXPECT_EQ(draw(7), first);
    // Comparing as a set shows that the first and last entries are reachable and nothing else
    // appears. An off-by-one in the range would lose "a" or "c".
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(GameSettingsTest, AnEmptyNotificationListGivesAnEmptyEntryAndAWarning) {
    engine::Engine engine;
    engine::testing::CapturedConsole console;
    // The empty list must be handled before any index is drawn; the caller gets a blank entry, not
    // an exception.
    EXPECT_EQ(GameSettings().GetRandomNotification().title, "");
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_EQ(console.entries[0].level, engine::LogLevel::Warning);
}

TEST(NotificationTest, DelayAddsSecondsMinutesAndHoursToTheLocalNow) {
    using namespace std::chrono;
    engine::testing::ScopedApplication app;
    const auto now = app.now;
    struct Case {
        double seconds, minutes, hours;
        engine::LocalDateTime expected;
    };
    // Parts are summed and may be fractional or negative: 0.25 hours and 0.5 seconds give 15
    // minutes and 500 milliseconds, and 24 hours with -60 seconds give 23 hours 59 minutes.
    const Case cases[] = {
        {0, 0, 0, now},
        {30, 2, 1, now + hours(1) + minutes(2) + seconds(30)},
        {0.5, 0, 0.25, now + minutes(15) + milliseconds(500)},
        {-60, 0, 24, now + hours(24) - minutes(1)},
    };
    for (const Case& c : cases) {
        Notification notification{"t", "m", c.seconds, c.minutes, c.hours};
        EXPECT_EQ(notification.Delay(), c.expected) << c.seconds << " " << c.minutes << " " << c.hours;
    }
    app.now += hours(3);  // read at the moment of the call
    EXPECT_EQ(Notification{}.Delay(), now + hours(3));
}

}  // namespace
}  // namespace ORVANE::Utilities
