/*
 * Damages preference files in many ways and checks that opening or committing moves the bad file
 * aside, reports it and carries on with a new one. Most cases come from a table: a function builds
 * a bad file, the store is opened on it, and the moved copy, the message and the fresh file are
 * checked. Two further tests cover damage that turns up under an open store and damage that
 * happens twice. File contents are compared as raw bytes, since the damaged copy has to survive
 * unchanged.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <sstream>

namespace engine {
namespace {

using testing::ExecuteSql;
using testing::TempFolder;

// The layout the store accepts, at version 1. Several cases start from it and add a single flaw,
// so that the flaw alone is the reason for refusal.
constexpr const char* kGoodSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); PRAGMA user_version = 1;";

// Overwrites a page in the middle of a database that spans many pages.
void CorruptAPage(const std::filesystem::path& file) {
    {
        // The inner block closes the store, so the entries are in the main file before its bytes
        // are read.
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < 300; ++i) {
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    std::string bytes = testing::ReadBytes(file);
    // 300 values of 200 characters take about 60 KB, well over four pages of 4096 bytes, so the
    // third page exists and is in use.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 8192 to 12287. The first page, with the file header and the schema, stays
    // whole, so the file still opens as a database and the damage has to be found by the integrity
    // check.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x55');
    testing::WriteBytes(file, bytes);
}

// A way to build a bad file at a given path, and the words the message must contain for it.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    const char* reason;
};

void PrintTo(const DamageCase& damageCase, std::ostream* os) { *os << damageCase.name; }

class PreferenceStoreDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    // Declared before the two paths because they are built from it, and members are initialized in
    // order of declaration.
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.db";
    std::filesystem::path aside_ = folder_ / "prefs.db.damaged-1";
};

TEST_P(PreferenceStoreDamage, FileIsSetAsideAndTheStoreStartsEmpty) {
    GetParam().damage(file_);
    // Read before the store opens, because after that the path holds a new file.
    const std::string original = testing::ReadBytes(file_);

    std::ostringstream diagnostics;
    auto store = PreferenceStore::Open(file_, diagnostics);

    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->IsPersistent());
    const std::string line = diagnostics.str();
    // One problem gives one line, and that line has to name the file, the reason and the place it
    // was moved to.
    EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
    for (const std::string& part : {file_.string(), std::string(GetParam().reason), aside_.string()}) {
        EXPECT_NE(line.find(part), std::string::npos) << "missing \"" << part << "\" in: " << line;
    }
    EXPECT_EQ(testing::ReadBytes(aside_), original);

    // The fresh file works and opens cleanly.
    store->SetInt("TotalCoins", 25);
    store->Flush();
    std::ostringstream second;
    // Opens the new file a second time. An empty message shows that what the store created passes
    // its own checks.
    EXPECT_EQ(PreferenceStore::Open(file_, second)->GetInt("TotalCoins"), 25);
    EXPECT_EQ(second.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDamage,
    ::testing::Values(
        DamageCase{"Garbage", [](const auto& f) { testing::WriteBytes(f, std::string(5000, 'g')); },
                   "file is not a database"},
        DamageCase{"OtherSchema",
                   [](const auto& f) {
                       // The version is not set here, so it keeps SQLite's default of 0, and that
                       // is the reason reported.
                       ExecuteSql(f, "CREATE TABLE settings(name, val); INSERT INTO settings VALUES(1, 2);");
                   },
                   "schema version 0"},
        DamageCase{"NewerSchemaVersion",
                   [](const auto& f) { ExecuteSql(f, std::string(kGoodSchema) + "PRAGMA user_version = 2;"); },
                   "schema version 2"},
        DamageCase{
            "WrongColumns",
            [](const auto& f) { ExecuteSql(f, "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1;"); },
            "wrong schema"},
        DamageCase{
            "UnknownKind",
            [](const auto& f) { ExecuteSql(f, std::string(kGoodSchema) + "INSERT INTO prefs VALUES('k', 9, 1);"); },
            "entry \"k\" has kind 9"},
        DamageCase{"IntOutOfRange",
                   [](const auto& f) {
                       // 5000000000 fits SQLite's 64-bit integers but is above 2147483647, the
                       // largest 32-bit value.
                       ExecuteSql(f, std::string(kGoodSchema) + "INSERT INTO prefs VALUES('big', 1, 5000000000);");
                   },
                   "entry \"big\" holds an integer outside the 32-bit range"},
        DamageCase{"CorruptPage", CorruptAPage, "integrity check failed"},
        // Tables that pass a look at their columns but would refuse or bend the store's writes.
        DamageCase{"Trigger",
                   [](const auto& f) {
                       // The table itself is right, but the trigger would abort each insert.
                       ExecuteSql(f, std::string(kGoodSchema) +
                                         "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
                                         "'no'); END;");
                   },
                   "found trigger \"no_writes\""},
        DamageCase{"CheckConstraint",
                   [](const auto& f) {
                       // The columns have the right names and types, yet the constraint would
                       // refuse a row with kind 3 or more.
                       ExecuteSql(f,
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value "
                                  "CHECK(kind < 3)); PRAGMA user_version = 1;");
                   },
                   "wrong schema"},
        DamageCase{"IntegerKey",
                   [](const auto& f) {
                       // In SQLite an INTEGER PRIMARY KEY is the row number itself, so it cannot
                       // hold a text key.
                       ExecuteSql(f,
                                  "CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                  "value); PRAGMA user_version = 1;");
                   },
                   "wrong schema"},
        DamageCase{"ExtraIndex",
                   [](const auto& f) {
                       // A unique index on kind would allow one entry of each kind, so a second
                       // integer would be refused.
                       ExecuteSql(f, std::string(kGoodSchema) + "CREATE UNIQUE INDEX one_kind ON prefs(kind);");
                   },
                   "found index \"one_kind\""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Damage that appears while the store is open: the commit that meets it moves the file aside and
// writes everything in memory to a new one, and later commits work again.
TEST(PreferenceStoreDamagedCommit, SetsTheFileAsideAndSavesWhatIsInMemory) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    std::ostringstream diagnostics;
    auto store = PreferenceStore::Open(file, diagnostics);
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Commits first, so the 300 entries are saved and the later commit has little of its own to
    // write.
    ASSERT_TRUE(store->CommitFrame());
    // Another process writes, and its change is copied into the file, so the store must read pages
    // from the file again; then the file is damaged under it.
    ExecuteSql(file, "INSERT INTO prefs VALUES('other', 1, 1); PRAGMA wal_checkpoint(TRUNCATE);");
    std::string bytes = testing::ReadBytes(file);
    ASSERT_GT(bytes.size(), 8u * 4096u);
    // Overwrites everything from the third page to the end and leaves the first two pages as they
    // were.
    std::fill(bytes.begin() + 2 * 4096, bytes.end(), '\x55');
    testing::WriteBytes(file, bytes);

    store->SetInt("TotalCoins", 7);
    // The same call that meets the damage also recovers, and so reports success.
    EXPECT_TRUE(store->CommitFrame()) << diagnostics.str();
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db.damaged-1"));
    EXPECT_NE(diagnostics.str().find("prefs.db.damaged-1"), std::string::npos) << diagnostics.str();
    store->SetInt("TotalCoins", 8);
    EXPECT_TRUE(store->CommitFrame()) << diagnostics.str();

    std::ostringstream second;
    auto reopened = PreferenceStore::Open(file, second);
    EXPECT_EQ(second.str(), "");
    // The 8 was set after the recovery, so it shows that later commits reach the new file.
    EXPECT_EQ(reopened->GetInt("TotalCoins"), 8);
    EXPECT_EQ(reopened->GetString("key299"), std::string(200, 'v'));
    // 300 keys plus TotalCoins. The row "other" went into the file behind the store's back, was
    // not in its memory, and so is not carried over.
    EXPECT_EQ(reopened->Entries().size(), 301u);
}

TEST(PreferenceStoreDamageTwice, SecondDamageDoesNotOverwriteTheFirstCopy) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    std::ostringstream diagnostics;

    testing::WriteBytes(file, std::string(100, '1'));
    // The returned store is a temporary, destroyed at the end of this statement, so the path is
    // free to be overwritten with the second set of bytes.
    PreferenceStore::Open(file, diagnostics);
    testing::WriteBytes(file, std::string(100, '2'));
    PreferenceStore::Open(file, diagnostics);

    // The two contents differ, so a copy that was overwritten or swapped would show. The second
    // copy takes the next number.
    EXPECT_EQ(testing::ReadBytes(folder / "prefs.db.damaged-1"), std::string(100, '1'));
    EXPECT_EQ(testing::ReadBytes(folder / "prefs.db.damaged-2"), std::string(100, '2'));
    EXPECT_NE(diagnostics.str().find("prefs.db.damaged-2"), std::string::npos) << diagnostics.str();
}

}  // namespace
}  // namespace engine
