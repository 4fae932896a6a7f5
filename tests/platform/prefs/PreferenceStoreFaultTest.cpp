// Trouble that is not damage: the file is never moved aside, its values are kept, and saving is
// tried again until it works.
#include "platform/prefs/FaultySqliteFiles.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace engine {
namespace {

using testing::FaultySqliteFiles;
using testing::TempFolder;

// Gives each test a file with two saved values, TotalCoins 1200 and LevelCount 9, and the means to
// check afterwards that it was left in place.
class PreferenceStoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = PreferenceStore::Open(file_, diagnostics_);
        store->SetInt("TotalCoins", 1200);
        store->SetInt("LevelCount", 9);
        ASSERT_TRUE(store->Flush());
        // Clears the text of the setup, so that Lines counts only what the test itself causes.
        diagnostics_.str("");
    }

    // The file is where it was, nothing was set aside, and it still holds what was saved.
    void ExpectFileKept(std::map<std::string, int> expected) {
        EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.db.damaged-1"));
        auto reopened = PreferenceStore::Open(file_, diagnostics_);
        for (const auto& [key, value] : expected) EXPECT_EQ(reopened->GetInt(key), value) << key;
    }

    std::size_t Lines() const { return std::ranges::count(diagnostics_.str(), '\n'); }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.db";
    std::ostringstream diagnostics_;
};

// A fault that is present from the moment the store opens the file.
struct OpenFault {
    const char* name;
    std::function<void(FaultySqliteFiles&)> apply;
    bool valuesReadable;  // the saved values can still be read
};

void PrintTo(const OpenFault& fault, std::ostream* os) { *os << fault.name; }

class PreferenceStoreOpenFault : public PreferenceStoreFaults, public ::testing::WithParamInterface<OpenFault> {};

TEST_P(PreferenceStoreOpenFault, FileIsKeptAndSavedOnceItCanBe) {
    // Declared outside the block but reset inside it: its open files go through the fault layer,
    // so it has to be closed before that layer is destroyed.
    std::unique_ptr<PreferenceStore> store;
    {
        FaultySqliteFiles faults;
        GetParam().apply(faults);
        store = PreferenceStore::Open(file_, diagnostics_);
        EXPECT_FALSE(store->IsPersistent());
        // Values that cannot be read look unset, so GetInt gives 0.
        EXPECT_EQ(store->GetInt("TotalCoins"), GetParam().valuesReadable ? 1200 : 0);
        EXPECT_EQ(store->HasSavedValues(), GetParam().valuesReadable);
        // A change made while the file is out of reach. It has to stay pending through both failed
        // saves and be written once the fault is lifted.
        store->SetInt("GameCounter", 1);
        EXPECT_FALSE(store->CommitFrame());
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(store->HasPendingChanges());
        faults.failOpens = faults.failReads = SQLITE_OK;
        faults.readOnly = false;
        // The open, the frame commit and the flush have all failed by now, yet the trouble is
        // reported once.
        EXPECT_EQ(Lines(), 1u) << diagnostics_.str();
        const std::string line = diagnostics_.str();
        EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
        EXPECT_NE(line.find("in memory"), std::string::npos) << line;
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;

        // The trouble is over: the next final save opens the file and writes the change, and the
        // values saved before come back.
        EXPECT_TRUE(store->Flush()) << diagnostics_.str();
        EXPECT_TRUE(store->IsPersistent());
        // The saved value returns from the file and the change made meanwhile is kept: the two are
        // merged, and neither replaces the other.
        EXPECT_EQ(store->GetInt("TotalCoins"), 1200);
        EXPECT_EQ(store->GetInt("GameCounter"), 1);
        store.reset();
    }
    ExpectFileKept({{"TotalCoins", 1200}, {"LevelCount", 9}, {"GameCounter", 1}});
}

// The first fault refuses the open, the second lets it through but fails the reads, and the third
// allows reading only. That is why only the third still gives the saved values.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreOpenFault,
    ::testing::Values(OpenFault{"PermissionDenied", [](auto& f) { f.failOpens = SQLITE_CANTOPEN; }, false},
                      OpenFault{"ReadError", [](auto& f) { f.failReads = SQLITE_IOERR_READ; }, false},
                      OpenFault{"ReadOnlyFile", [](auto& f) { f.readOnly = true; }, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PreferenceStoreFaults, ReadOnlyFolderGivesTheSavedValues) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    // Without write permission on the folder, SQLite cannot create its log and shared-memory files
    // beside the database.
    chmod(folder_.path().c_str(), 0555);
    auto store = PreferenceStore::Open(file_, diagnostics_);
    // Put back before the checks, so the folder can be written to again whatever they find.
    chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(store->GetInt("TotalCoins"), 1200) << diagnostics_.str();
    EXPECT_EQ(Lines(), 1u) << diagnostics_.str();
}

// A fault that begins after a healthy open, given as the SQLite code that writes return.
struct CommitFault {
    const char* name;
    int code;
};

void PrintTo(const CommitFault& fault, std::ostream* os) { *os << fault.name; }

class PreferenceStoreCommitFault : public PreferenceStoreFaults,
                                   public ::testing::WithParamInterface<CommitFault> {};

TEST_P(PreferenceStoreCommitFault, ChangesStayPendingAndTheFileIsKept) {
    {
        FaultySqliteFiles faults;
        // Declared after the fault layer and so destroyed before it, as the layer requires.
        auto store = PreferenceStore::Open(file_, diagnostics_);
        ASSERT_TRUE(store->IsPersistent());
        faults.failWrites = GetParam().code;
        store->SetInt("TotalCoins", 1225);
        EXPECT_FALSE(store->CommitFrame());
        // A second change on top of the first failure. The later commit has to write both, not
        // just the latest.
        store->SetInt("GameCounter", 4);
        EXPECT_FALSE(store->CommitFrame());
        EXPECT_FALSE(store->Flush());
        // Three failed saves in a row give one line.
        EXPECT_EQ(Lines(), 1u) << diagnostics_.str();
        EXPECT_EQ(store->GetInt("TotalCoins"), 1225);

        faults.failWrites = SQLITE_OK;
        // Without a new change or a reopen, the next commit writes 1225 and 4 together.
        EXPECT_TRUE(store->CommitFrame()) << diagnostics_.str();
    }
    ExpectFileKept({{"TotalCoins", 1225}, {"LevelCount", 9}, {"GameCounter", 4}});
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreCommitFault,
                         ::testing::Values(CommitFault{"DiskFull", SQLITE_FULL},
                                           CommitFault{"WriteError", SQLITE_IOERR_WRITE},
                                           CommitFault{"ReadOnlyNow", SQLITE_READONLY}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PreferenceStoreFaults, LockedFileIsKeptAndItsValuesUsed) {
    sqlite3* other = nullptr;
    sqlite3_open(file_.c_str(), &other);
    // Under the exclusive locking mode the lock shuts out readers as well as writers.
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    {
        // With this layer in place, waits for the lock return at once. The other connection was
        // opened earlier and uses the real layer.
        FaultySqliteFiles faults;
        auto store = PreferenceStore::Open(file_, diagnostics_);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("TotalCoins"), 1200) << diagnostics_.str();
        EXPECT_EQ(Lines(), 1u) << diagnostics_.str();
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        // In exclusive locking mode a commit keeps the lock, so the connection has to be closed to
        // let go of it.
        sqlite3_close(other);
        store->SetInt("TotalCoins", 1250);
        EXPECT_TRUE(store->Flush()) << diagnostics_.str();
    }
    ExpectFileKept({{"TotalCoins", 1250}, {"LevelCount", 9}});
}

// A frame never waits on another process's lock; only a final save waits, and only a moment.
TEST_F(PreferenceStoreFaults, FrameCommitsNeverWaitForALock) {
    FaultySqliteFiles faults;
    auto store = PreferenceStore::Open(file_, diagnostics_);
    sqlite3* other = nullptr;
    sqlite3_open(file_.c_str(), &other);
    // Takes the write lock at once without changing anything, so each commit by the store meets a
    // busy file.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);

    // Drops waits counted while the connections were opened, so the zero below speaks for the five
    // commits alone.
    faults.ResetCounts();
    for (int frame = 0; frame < 5; ++frame) {
        store->SetInt("GameCounter", frame);
        EXPECT_FALSE(store->CommitFrame());
    }
    EXPECT_EQ(faults.sleeps, 0);
    EXPECT_FALSE(store->Flush());
    // The flush fails too, as the lock is still held, but it has waited first.
    EXPECT_GT(faults.sleeps, 0);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The changes were still pending, so one commit saves them as soon as the lock is gone.
    EXPECT_TRUE(store->CommitFrame());
}

// Copying the log back into the file, and starting it again, happen on the store's own thread:
// however many rounds of the log the commits fill, the thread that commits never syncs.
TEST_F(PreferenceStoreFaults, FrameCommitsDoNotSyncTheDisk) {
    FaultySqliteFiles faults;
    auto store = PreferenceStore::Open(file_, diagnostics_);
    // Opening the store may sync on this thread. Those syncs are not what is measured.
    faults.ResetCounts();
    for (int frame = 0; frame < 600; ++frame) {
        // Walks round 100 keys while the letter has a different cycle: key0 gets 'a' at frame 0
        // and 'w' at frame 100. Each commit therefore has a real change to write.
        store->SetString("key" + std::to_string(frame % 100), std::string(300, char('a' + frame % 26)));
        ASSERT_TRUE(store->CommitFrame());
    }
    // The layer was made on the test's thread, which is also the one that commits, so this counter
    // covers the commits.
    EXPECT_EQ(faults.syncsOnCreator.load(), 0);
    EXPECT_GT(faults.syncs.load(), 0);  // the rounds synced, elsewhere
    // 600 commits of at least one 4 KB page each come to more than 2 MB, so a log within 512 KB
    // must have been started again along the way.
    EXPECT_LE(std::filesystem::file_size(folder_ / "prefs.db-wal"), 512u * 1024u);
}

// The write-ahead log is copied back into the file and cut short, so it stays small however many
// commits there are.
TEST_F(PreferenceStoreFaults, WriteAheadLogStaysSmall) {
    auto store = PreferenceStore::Open(file_, diagnostics_);
    std::uintmax_t largest = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        store->SetString("key" + std::to_string(frame % 400), std::string(300, char('a' + frame % 26)));
        ASSERT_TRUE(store->CommitFrame());
        std::error_code error;
        // Measured after each commit, because the log could grow large and be cut again before the
        // end.
        largest = std::max(largest, std::filesystem::file_size(folder_ / "prefs.db-wal", error));
    }
    EXPECT_LE(largest, 512u * 1024u);
    // The last frame, 1999, writes key399, since 1999 % 400 = 399, with the letter 'a' + 23 = 'x'.
    // Reading it back shows that shortening the log lost no late write.
    EXPECT_EQ(PreferenceStore::Open(file_, diagnostics_)->GetString("key399"), std::string(300, 'a' + 1999 % 26));
}

// Something other than a plain file at the store's path, and the words the store uses for it.
struct OddPath {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* what;
};

void PrintTo(const OddPath& odd, std::ostream* os) { *os << odd.name; }

class PreferenceStoreOddPath : public ::testing::TestWithParam<OddPath> {};

TEST_P(PreferenceStoreOddPath, IsRefusedAndNothingIsRenamed) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    GetParam().make(path);
    // Uses symlink_status, which does not follow links, so a link replaced by a file would be
    // noticed below.
    const auto type = std::filesystem::symlink_status(path).type();

    // An assertion, because the next line reads the optional and must not do so when it is empty.
    ASSERT_TRUE(PreferenceStore::NotARegularFile(path).has_value());
    EXPECT_EQ(*PreferenceStore::NotARegularFile(path), GetParam().what);
    std::ostringstream diagnostics;
    auto store = PreferenceStore::Open(path, diagnostics);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("TotalCoins", 25);
    // Nothing can be saved at such a path, but the value set before stays readable from memory.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("TotalCoins"), 25);

    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.damaged-1"));
    const std::string line = diagnostics.str();
    EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
    EXPECT_NE(line.find("not a regular file (" + std::string(GetParam().what) + ")"), std::string::npos) << line;
}

// The link is described by what it points to, a character device, and not as a link.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreOddPath,
    ::testing::Values(OddPath{"Directory", [](const auto& p) { std::filesystem::create_directory(p); }, "a directory"},
                      OddPath{"Fifo", [](const auto& p) { mkfifo(p.c_str(), 0600); }, "a FIFO"},
                      OddPath{"LinkToDevNull",
                              [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); },
                              "a character device"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PreferenceStoreRegularPaths, AreAccepted) {
    TempFolder folder;
    // A path with nothing there has to pass, or a first run could not create its file. An empty
    // file passes as well, since only the type is judged.
    EXPECT_FALSE(PreferenceStore::NotARegularFile(folder / "absent.db").has_value());
    testing::WriteBytes(folder / "file.db", "");
    EXPECT_FALSE(PreferenceStore::NotARegularFile(folder / "file.db").has_value());
}

}  // namespace
}  // namespace engine
