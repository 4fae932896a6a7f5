/*
 * Exercises the preference store end to end, mostly against a real file in a temporary folder.
 * Setters and deletes queue changes in memory, and CommitFrame or Flush takes them to disk. Tests
 * therefore write through one store, commit, then open a second store on the same path, so that
 * what they check was read from the file. Stores opened by the fixture report into one shared
 * stream, which some tests require to stay empty or to hold exactly one line. The last tests cover
 * a store without a file and how the environment decides the default path.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {
namespace {

using testing::TempFolder;

// Floats compare by bits so that -0 and NaN are checked too.
void ExpectSameEntries(const std::vector<PreferenceStore::Entry>& actual,
                       const std::vector<PreferenceStore::Entry>& expected) {
    // Stops the helper on a size mismatch, since the loop indexes both vectors with the same i.
    // The calling test still carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        if (const float* value = std::get_if<float>(&expected[i].value)) {
            // Must be an ASSERT: std::get below would throw if the actual entry held another type.
            ASSERT_TRUE(std::holds_alternative<float>(actual[i].value));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(actual[i].value)),
                      std::bit_cast<std::uint32_t>(*value));
        } else {
            // Comparing variants also compares which type they hold, so an int never matches a
            // string here.
            EXPECT_EQ(actual[i].value, expected[i].value);
        }
    }
}

// Members are built in declaration order, so folder_ has to come before file_, whose path is made
// from it. Stores are locals of the test bodies and so are destroyed before the folder and the
// stream they report to.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Reads file_ at the time of the call, so a test can point it elsewhere first. Each call gives
    // a separate store on the same file.
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::Open(file_, diagnostics_); }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.db";
    std::ostringstream diagnostics_;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripExactlyAcrossReopen) {
    // The explicit length keeps the bytes after the NUL; without it the string would be just "a".
    const std::string withNul("a\0b", 3);
    // Listed in ascending key order, because ExpectSameEntries compares by position and Entries()
    // returns entries sorted by key. A new entry has to go in its sorted place.
    const std::vector<PreferenceStore::Entry> entries = {
        {"float.denormal", PreferenceKind::Float, std::numeric_limits<float>::denorm_min()},
        {"float.infinity", PreferenceKind::Float, -std::numeric_limits<float>::infinity()},
        {"float.max", PreferenceKind::Float, std::numeric_limits<float>::max()},
        {"float.minus-zero", PreferenceKind::Float, -0.0f},
        {"float.nan", PreferenceKind::Float, std::numeric_limits<float>::quiet_NaN()},
        {"float.tenth", PreferenceKind::Float, 0.1f},
        {"int.max", PreferenceKind::Int, std::numeric_limits<std::int32_t>::max()},
        {"int.min", PreferenceKind::Int, std::numeric_limits<std::int32_t>::min()},
        {"int.zero", PreferenceKind::Int, 0},
        {"string.empty", PreferenceKind::String, std::string()},
        {"string.long", PreferenceKind::String, std::string(100'000, 'x')},
        {"string.nul", PreferenceKind::String, withNul},
        {"string.utf8", PreferenceKind::String, std::string("M\xC3\xBCnze \xE2\x82\xAC")},
    };
    auto writer = Open();
    for (const auto& entry : entries) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // value is a const reference, so without the decay above T would match none of
                // these types and no setter would be called.
                if constexpr (std::is_same_v<T, std::int32_t>) writer->SetInt(entry.key, value);
                if constexpr (std::is_same_v<T, float>) writer->SetFloat(entry.key, value);
                if constexpr (std::is_same_v<T, std::string>) writer->SetString(entry.key, value);
            },
            entry.value);
    }
    ASSERT_TRUE(writer->CommitFrame());

    // Read back through a second store while the first is still open: only the commit put it there.
    ExpectSameEntries(Open()->Entries(), entries);
    EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(PreferenceStoreTest, UncommittedWritesAreReadableButNotOnDiskUntilCommitted) {
    auto store = Open();
    store->SetInt("TotalCoins", 25);
    EXPECT_EQ(store->GetInt("TotalCoins"), 25);
    EXPECT_TRUE(store->HasPendingChanges());
    // A fresh store sees only the file, so the key must still be missing there although the first
    // store can read it.
    EXPECT_FALSE(Open()->HasKey("TotalCoins"));

    ASSERT_TRUE(store->CommitFrame());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(Open()->GetInt("TotalCoins"), 25);

    store->SetString("Sound", "True");
    // Flush has to write the queued change itself, as no CommitFrame comes before it.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open()->GetString("Sound"), "True");
}

TEST_F(PreferenceStoreTest, CommittedFrameSurvivesACrashButLaterWritesDoNot) {
    // The block runs in a child process, so the store dies with that process while the parent
    // keeps the fixture and reads the file afterwards. Exit code 0 shows that the child reached
    // _Exit; the empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            auto store = PreferenceStore::Open(file_);
            store->SetInt("LevelCount", 3);
            store->CommitFrame();
            store->SetInt("ReplayCount", 9);
            std::_Exit(0);  // no destructors, no flush
        },
        ::testing::ExitedWithCode(0), "");
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("LevelCount"), 3);
    EXPECT_FALSE(reopened->HasKey("ReplayCount"));
}

// The same while the log is being copied back and started again on the store's own thread.
TEST_F(PreferenceStoreTest, CommittedFramesSurviveACrashWhileTheLogIsCopied) {
    EXPECT_EXIT(
        {
            auto store = PreferenceStore::Open(file_);
            for (int frame = 0; frame < 400; ++frame) {
                // Fifty keys are each overwritten eight times. A key comes round again 50 frames
                // later, when its letter has moved by 50 % 26 = 24 places, so each write is a real
                // change and not one the store may skip.
                store->SetString("Save" + std::to_string(frame % 50), std::string(1000, char('a' + frame % 26)));
                store->SetInt("Frame", frame);
                store->CommitFrame();
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Frame"), 399);
    // The last frame is 399: 399 % 50 = 49 picks the key and 399 % 26 = 9 picks the letter 'j'.
    EXPECT_EQ(reopened->GetString("Save49"), std::string(1000, char('a' + 399 % 26)));
}

TEST_F(PreferenceStoreTest, DeletesArePersisted) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->CommitFrame();
    // The key was committed in an earlier frame, so this delete has to remove it from the file and
    // not just cancel a queued write.
    store->DeleteKey("b");
    store->CommitFrame();
    ExpectSameEntries(Open()->Entries(), {{"a", PreferenceKind::Int, 1}, {"c", PreferenceKind::Int, 3}});

    // Both calls fall in one frame and their order counts: "d" is set after the clearing and must
    // survive it, while "a" and "c" go.
    store->DeleteAll();
    store->SetFloat("d", 4.5f);
    EXPECT_FALSE(store->HasKey("a"));
    store->CommitFrame();
    ExpectSameEntries(Open()->Entries(), {{"d", PreferenceKind::Float, 4.5f}});
}

TEST_F(PreferenceStoreTest, ReadingAnotherKindGivesTheDefault) {
    auto store = Open();
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "12");
    // Reads each key through all three getters. Only the getter of the stored kind returns the
    // value; nothing is converted, so the string "12" read as an int gives -1. HasKey ignores the
    // kind.
    for (const char* key : {"int", "float", "string", "absent"}) {
        SCOPED_TRACE(key);
        // A string_view makes the comparisons below compare characters instead of pointers.
        const std::string_view name = key;
        EXPECT_EQ(store->GetInt(key, -1), name == "int" ? 7 : -1);
        EXPECT_EQ(store->GetFloat(key, -1.0f), name == "float" ? 2.5f : -1.0f);
        EXPECT_EQ(store->GetString(key, "none"), name == "string" ? "12" : "none");
        EXPECT_EQ(store->HasKey(key), name != "absent");
    }
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
}

TEST_F(PreferenceStoreTest, WritingAnotherKindReplacesTheEntry) {
    auto store = Open();
    store->SetInt("Sound", 1);
    store->CommitFrame();
    store->SetString("Sound", "False");
    store->CommitFrame();
    auto reopened = Open();
    // A key has one entry whatever its kind. If the old int were left beside the string, this
    // would return 1 and the list below would have two entries.
    EXPECT_EQ(reopened->GetInt("Sound", -1), -1);
    ExpectSameEntries(reopened->Entries(), {{"Sound", PreferenceKind::String, std::string("False")}});
}

TEST_F(PreferenceStoreTest, UnchangedValuesAndAbsentDeletesQueueNoCommit) {
    auto store = Open();
    store->SetInt("SelectedGunIndex", 2);
    store->SetFloat("zero", 0.0f);
    store->CommitFrame();

    // The first commit emptied the queue, so anything pending from here on comes from these
    // repeated writes or the delete of an absent key.
    store->SetInt("SelectedGunIndex", 2);
    store->SetFloat("zero", 0.0f);
    store->DeleteKey("absent");
    EXPECT_FALSE(store->HasPendingChanges());

    store->SetFloat("zero", -0.0f);  // a different float, though equal by ==
    EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitiveAndStoredLiterally) {
    // Holds an empty key, wildcard characters, SQL text, two keys that differ only in case, and
    // one with a NUL inside. The list is deliberately not sorted: "totalcoins" stands before the
    // key starting with "nul", so the order check at the end tests the store and not this list.
    const std::vector<std::string> keys = {
        "",
        "\"quoted\"",
        "%_*?",
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "TotalCoins",
        "totalcoins",
        std::string("nul\0key", 7),
    };
    auto store = Open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store->SetInt(keys[i], static_cast<std::int32_t>(i));
    }
    store->CommitFrame();

    auto reopened = Open();
    const auto entries = reopened->Entries();
    // Fewer entries would mean that two keys were merged, for example "TotalCoins" with
    // "totalcoins", or that a key was run as SQL. The values are the indexes, so a mix-up between
    // keys shows in the loop below.
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << keys[i];
    }
    EXPECT_TRUE(std::ranges::is_sorted(entries, {}, &PreferenceStore::Entry::key));
}

TEST_F(PreferenceStoreTest, EmptyFileIsANewStore) {
    // A file of zero bytes counts as a store with no entries, not as a damaged one, so nothing may
    // be reported.
    testing::WriteBytes(file_, "");
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("GameCounter", 1);
    store->CommitFrame();
    EXPECT_EQ(Open()->GetInt("GameCounter"), 1);
    EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
    file_ = folder_ / "a/b/prefs.db";
    auto store = Open();
    store->SetInt("x", 1);
    store->Flush();
    EXPECT_TRUE(std::filesystem::exists(file_));
    EXPECT_TRUE(store->IsPersistent());
}

TEST_F(PreferenceStoreTest, RunsInMemoryWhenNoFileCanBeCreated) {
    // A regular file stands where a folder is needed, so creating the path fails whatever rights
    // the test runs with.
    testing::WriteBytes(folder_ / "not-a-folder", "x");
    file_ = folder_ / "not-a-folder/prefs.db";
    auto store = Open();

    EXPECT_FALSE(store->IsPersistent());
    const std::string line = diagnostics_.str();
    EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
    EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
    EXPECT_NE(line.find("in memory"), std::string::npos) << line;
    store->SetInt("x", 5);
    EXPECT_FALSE(store->Flush());  // a program about to exit can tell the change is lost
    EXPECT_EQ(store->GetInt("x"), 5);
}

TEST_F(PreferenceStoreTest, FailedCommitIsReportedOnceAndRetried) {
    auto store = Open();
    sqlite3* other = nullptr;
    sqlite3_open(file_.c_str(), &other);
    // The store is already open at this point, so only its commits meet the lock.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);  // another writer holds the lock

    store->SetInt("TotalCoins", 50);
    EXPECT_FALSE(store->CommitFrame());
    // The second failure must add no further line to the diagnostics, and the change must stay
    // queued and readable.
    EXPECT_FALSE(store->CommitFrame());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("TotalCoins"), 50);
    EXPECT_EQ(std::ranges::count(diagnostics_.str(), '\n'), 1) << diagnostics_.str();

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again: this commit writes the change left over from the failed ones.
    EXPECT_TRUE(store->CommitFrame());
    EXPECT_EQ(Open()->GetInt("TotalCoins"), 50);
}

TEST(PreferenceStoreInMemory, KeepsValuesWithoutAFile) {
    auto store = PreferenceStore::InMemory();
    store->SetString("k", "v");
    // With no file asked for there is nothing to lose, so Flush succeeds. A store that fell back
    // to memory because its file could not be created returns false instead.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetString("k"), "v");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->File().empty());
}

// One environment and the path it must lead to. In dataHome, nullopt means the variable is unset,
// which is a different case from an empty string.
struct DefaultPathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::string expected;
};

// GoogleTest finds this by its name and argument type, and prints the case name on a failure
// instead of the raw bytes.
void PrintTo(const DefaultPathCase& pathCase, std::ostream* os) { *os << pathCase.name; }

class PreferenceStoreDefaultPath : public ::testing::TestWithParam<DefaultPathCase> {};

TEST_P(PreferenceStoreDefaultPath, FollowsTheXdgRules) {
    // HOME is fixed so that the expected paths don't depend on the machine; both variables get
    // their old values back when the test ends.
    testing::ScopedEnvironment home("HOME", "/home/player");
    testing::ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
    EXPECT_EQ(PreferenceStore::DefaultPath(), std::filesystem::path(GetParam().expected));
}

// Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall back to
// .local/share under HOME. The lambda makes the case name the end of the test name, so names must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDefaultPath,
    ::testing::Values(DefaultPathCase{"Absolute", "/data/player", "/data/player/stillshot/prefs.db"},
                      DefaultPathCase{"Unset", std::nullopt, "/home/player/.local/share/stillshot/prefs.db"},
                      DefaultPathCase{"Empty", "", "/home/player/.local/share/stillshot/prefs.db"},
                      DefaultPathCase{"Relative", "data/player", "/home/player/.local/share/stillshot/prefs.db"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace engine
