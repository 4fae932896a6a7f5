// Web addresses, the user's data folder and the local clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/FoundationTestSupport.h"
#include "platform/system/Application.h"

namespace engine::testing {
namespace {

// Checks which web addresses are passed on for opening, where the data folder is found, and how
// the local clock reads and prints. The opener, the data path override, the clock source and the
// environment outlive a single test, so each test that swaps one puts the earlier state back or
// clears it. The address tests record what reaches a replaced opener. The tests at the end use the
// opener that was there before, with PATH pointing at a folder made for the test.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The lambda from SetUp holds this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { Application::SetUrlOpener(previous_); }

    std::vector<std::string> opened;
    CapturedConsole console;

private:
    Application::UrlOpener previous_;
};

TEST_F(OpenUrlTest, WebAddressesGoToTheOpenerUnchanged) {
    for (const std::string url : {"https://example.com", "http://example.com/a?b=c&d=%20e#f", "HTTPS://Example.COM",
                                  "hTtP://localhost:8080/"}) {
        // Emptied for each address, so the comparison below also proves that the opener was called
        // exactly once.
        opened.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_EQ(opened, std::vector<std::string>{url});
    }
    EXPECT_TRUE(console.entries.empty());
}

TEST_F(OpenUrlTest, AnythingElseIsRefusedWithAWarningAndNeverReachesTheOpener) {
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "http://x y", "http://", "https:///path",
                                  "ftp://example.com", "example.com", "", "https://a\nb", "https://a\tb",
                                  "https://a\x7f", " https://example.com", "http:/example.com", "--help"}) {
        console.entries.clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        ASSERT_EQ(console.entries.size(), 1u) << url;
        EXPECT_EQ(console.entries[0].level, LogLevel::Warning);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, TheOpenersAnswerIsReturned) {
    // TearDown still restores the right opener, because previous_ was saved before this second
    // replacement.
    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST(PersistentDataPathTest, FollowsXdgDataHomeThenHome) {
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.path().string());
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/srv/data/stillshot"));
    }
    // No value, an empty one and a relative path are treated alike: the folder under HOME is used
    // instead.
    for (const std::optional<std::string>& unusable :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/data")}) {
        ScopedEnvironment xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(Application::persistentDataPath(), home.path() / ".local/share/stillshot");
    }
}

TEST(PersistentDataPathTest, AnOverrideWinsUntilCleared) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/srv/data");
    Application::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/elsewhere"));
    // An empty path clears the override, and XDG_DATA_HOME decides again.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/srv/data/stillshot"));
}

TEST(LocalClockTest, ASourceReplacesTheDeviceClockUntilCleared) {
    auto previous = Application::SetDateTimeSource([] { return FixedMoment(); });
    EXPECT_EQ(Application::Now(), FixedMoment());
    Application::SetDateTimeSource(previous);
    // The device clock: today, not the fixed moment.
    EXPECT_GT(Application::Now(), FixedMoment() + std::chrono::days(1));
}

TEST(LocalClockTest, GeneralFormatUsesTwelveHourTime) {
    using namespace std::chrono;
    // Midnight, so the added hours are the time of day. Hour 0 prints as 12 AM and hour 12 as 12
    // PM, and the 999 ms after 11:59:59 PM are dropped, not rounded up into the next day.
    const local_days day = local_days(year(2024) / December / 31);
    const std::pair<LocalDateTime, const char*> cases[] = {
        {FixedMoment(), "1/2/2024 3:04:05 PM"},
        {day, "12/31/2024 12:00:00 AM"},
        {day + hours(12) + seconds(1), "12/31/2024 12:00:01 PM"},
        {day + hours(23) + minutes(59) + seconds(59) + milliseconds(999), "12/31/2024 11:59:59 PM"},
        {day + hours(9) + minutes(30), "12/31/2024 9:30:00 AM"},
    };
    for (const auto& [moment, expected] : cases) EXPECT_EQ(FormatGeneralDateTime(moment), expected);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The system opener runs "xdg-open" from PATH with the address as its only argument. A stand-in
// xdg-open writes what it received into a FIFO; reading it blocks until the stand-in has run.
TEST(SystemOpenerTest, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
    TempFolder folder;
    const std::filesystem::path fifo = folder / "received";
    // The FIFO must exist before the script runs; otherwise the redirection would create a plain
    // file and the read would have nothing to wait for.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteBytes(folder / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$STILLSHOT_TEST_FIFO\"\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // The test's folder comes first, so its xdg-open is found before an installed one.
    ScopedEnvironment path("PATH", folder.path().string() + ":/usr/bin:/bin");
    ScopedEnvironment target("STILLSHOT_TEST_FIFO", fifo.string());

    // A shell would act on the $(...), the backticks, the semicolon and the ampersand. Arriving
    // unchanged with an argument count of 1 shows that none read it.
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned);x=`id`&y='1'";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(ReadBytes(fifo), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(SystemOpenerTest, AMissingXdgOpenIsAWarningNotAFailure) {
    TempFolder empty;
    // The only folder on PATH is empty, so no xdg-open can be found.
    ScopedEnvironment path("PATH", empty.path().string());
    CapturedConsole console;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_NE(console.entries[0].message.find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
