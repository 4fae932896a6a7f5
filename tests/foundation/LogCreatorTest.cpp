// The development log file in the persistent data folder.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/LogCreator.h"

namespace ORVANE::Utilities {
namespace {

using engine::Application;
using engine::testing::ReadBytes;

// LogCreator remembers its file path between calls, so the path is forgotten before and after each
// test; otherwise a later test would write to a folder that is already deleted. The product name
// is set first because the file name is built from it.
class LogCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetProductName("Stillshot");
        LogCreator::ForgetLogFilePath();
    }
    void TearDown() override { LogCreator::ForgetLogFilePath(); }
    // The walk is recursive and lists directories as well as files, so a stray subfolder also
    // breaks a comparison with a single expected name.
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(app.dataFolder())) {
            names.push_back(std::filesystem::relative(entry.path(), app.dataFolder()).string());
        }
        return names;
    }
    engine::testing::ScopedApplication app;
    std::filesystem::path file() const { return app.dataFolder() / "Log(Stillshot).txt"; }
};

TEST_F(LogCreatorTest, FirstLineOnAFreshInstallGetsTheHeaderThenAnEmptyLine) {
    LogCreator::Log("a");
    // The fixed clock's 15:04:05 on January 2 is written month first, without leading zeros and on
    // a 12-hour clock. Moving the clock an hour on afterwards shows that the second line brings no
    // new header or time stamp.
    EXPECT_EQ(ReadBytes(file()), "Log Created On : 1/2/2024 3:04:05 PM\n\na\n");
    app.now += std::chrono::hours(1);
    LogCreator::Log("b c");
    EXPECT_EQ(ReadBytes(file()), "Log Created On : 1/2/2024 3:04:05 PM\n\na\nb c\n");
}

TEST_F(LogCreatorTest, EmptyMessagesWriteNothingNotEvenTheHeader) {
    LogCreator::Log("");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(LogCreatorTest, AnExistingLogIsAppendedToWithoutANewHeader) {
    // Nothing was logged in this test yet, so the header decision has to come from the file being
    // there and not from a flag kept in memory.
    engine::testing::WriteBytes(file(), "Log Created On : earlier\n\nold\n");
    LogCreator::Log("new");
    EXPECT_EQ(ReadBytes(file()), "Log Created On : earlier\n\nold\nnew\n");
}

TEST_F(LogCreatorTest, AMissingDataFolderIsCreated) {
    // The path is changed after SetUp but before the first Log call, so it still takes effect. Two
    // folder levels are missing, so creating just the last one would not be enough.
    Application::SetPersistentDataPath(app.dataFolder() / "fresh" / "install");
    LogCreator::Log("a");
    EXPECT_TRUE(std::filesystem::exists(app.dataFolder() / "fresh" / "install" / "Log(Stillshot).txt"));
}

TEST_F(LogCreatorTest, AFileThatCannotBeLookedAtIsReportedNotThrown) {
    // A name longer than the file system allows: even asking whether the file exists fails.
    Application::SetProductName(std::string(300, 'x'));
    engine::testing::CapturedConsole console;
    EXPECT_NO_THROW(LogCreator::Log("a"));
    ASSERT_FALSE(console.entries.empty());
    EXPECT_NE(console.entries[0].message.find("log file"), std::string::npos);
}

TEST_F(LogCreatorTest, TheFileIsChosenOnceOnFirstUse) {
    LogCreator::Log("a");
    // Renaming the product after the first write must not start a second file; both lines go to
    // the path picked by the first call.
    Application::SetProductName("Renamed");
    LogCreator::Log("b");
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"Log(Stillshot).txt"});
}

TEST_F(LogCreatorTest, TheProductNameCannotLeadTheFileOutOfTheDataFolder) {
    // Separators and control characters go, and so do pairs of dots, while a single dot stays.
    // "..." loses one pair and keeps ".". "./..//." becomes "...." without its slashes and then
    // nothing; removing pairs before slashes in a single pass would leave "..".
    const std::pair<std::string, std::string> cases[] = {
        {"Still Shot 2", "Still Shot 2"},
        {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c", "abc"},
        {"..\\..\\x", "x"},
        {"line\nbreak\ttab\x7f", "linebreaktab"},
        {"...", "."},
        {"./..//.", ""},
        {"v1.2", "v1.2"},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(LogCreator::SafeFileNamePart(name), safe) << name;

    Application::SetProductName("../../outside/evil");
    LogCreator::Log("a");
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"Log(outsideevil).txt"});
}

}  // namespace
}  // namespace ORVANE::Utilities
