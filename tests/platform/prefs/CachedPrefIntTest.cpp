/*
 * Checks that a CachedPrefInt, which keeps the number it last read, answers as a fresh
 * Prefs::GetInt would after the data behind it changes. Each case reads once so that a value is
 * kept, changes the store or swaps the current one, and reads again through the same object. The
 * current store is shared by the whole process and set by raw pointer, so each test puts it back
 * to null before its stores are destroyed.
 */
#include "platform/prefs/CachedPrefInt.h"

#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

// Every way what Prefs::GetInt answers can change; the kept value must follow each one.
struct Change {
    const char* name;
    std::function<void(PreferenceStore& store, std::unique_ptr<PreferenceStore>& other)> apply;
    std::int32_t expected;
};
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class CachedPrefIntChanges : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        store_ = PreferenceStore::InMemory();
        store_->SetInt("Coins", 5);
        Prefs::SetCurrent(store_.get());
    }
    // Runs before the fixture's members are destroyed, so Prefs is not left pointing at a dead
    // store.
    void TearDown() override { Prefs::SetCurrent(nullptr); }

    std::unique_ptr<PreferenceStore> store_;
    // Holds a store that a case makes current, which has to outlive the apply call because the
    // reads come after it.
    std::unique_ptr<PreferenceStore> other_;
};

TEST_P(CachedPrefIntChanges, AreSeenAtTheNextRead) {
    // The default, -1, differs from the stored 5, so a lost key can be told from a kept value.
    CachedPrefInt coins("Coins", -1);
    EXPECT_EQ(coins.Get(), 5);
    GetParam().apply(*store_, other_);
    EXPECT_EQ(coins.Get(), GetParam().expected);
    EXPECT_EQ(coins.Get(), Prefs::GetInt("Coins", -1));
}

// AnotherKind expects the default because a float under the key does not answer an integer read.
// SameValueAgain and OtherKeyOnly write to the store yet must leave 5.
INSTANTIATE_TEST_SUITE_P(
    Prefs, CachedPrefIntChanges,
    ::testing::Values(
        Change{"SetThroughPrefs", [](PreferenceStore&, auto&) { Prefs::SetInt("Coins", 7); }, 7},
        Change{"SetOnTheStore", [](PreferenceStore& store, auto&) { store.SetInt("Coins", 8); }, 8},
        Change{"SameValueAgain", [](PreferenceStore& store, auto&) { store.SetInt("Coins", 5); }, 5},
        Change{"AnotherKind", [](PreferenceStore& store, auto&) { store.SetFloat("Coins", 2.5f); }, -1},
        Change{"OtherKeyOnly", [](PreferenceStore& store, auto&) { store.SetInt("Gems", 1); }, 5},
        Change{"DeleteKey", [](PreferenceStore& store, auto&) { store.DeleteKey("Coins"); }, -1},
        Change{"DeleteAll", [](PreferenceStore& store, auto&) { store.DeleteAll(); }, -1},
        Change{"AnotherStoreMadeCurrent",
               [](PreferenceStore&, auto& other) {
                   other = PreferenceStore::InMemory();
                   other->SetInt("Coins", 9);
                   Prefs::SetCurrent(other.get());
               },
               9},
        Change{"NoStoreMadeCurrent",
               [](PreferenceStore&, auto&) {
                   Prefs::SetCurrent(nullptr);
                   // With the key deleted after the switch, only the default is left to answer.
                   Prefs::DeleteKey("Coins");
               },
               -1}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

// A store opened from a file brings its saved values at once.
TEST(CachedPrefInt, FollowsAStoreOpenedFromAFile) {
    testing::TempFolder folder;
    std::ostringstream diagnostics;
    {
        // The inner block closes the writer before the file is opened again.
        auto writer = PreferenceStore::Open(folder / "prefs.db", diagnostics);
        writer->SetInt("Level", 4);
    }
    auto empty = PreferenceStore::InMemory();
    Prefs::SetCurrent(empty.get());
    CachedPrefInt level("Level");
    // This read keeps 0 from the empty store. No setter runs before the next read, so only the
    // change of store can bring the 4.
    EXPECT_EQ(level.Get(), 0);
    auto reader = PreferenceStore::Open(folder / "prefs.db", diagnostics);
    Prefs::SetCurrent(reader.get());
    EXPECT_EQ(level.Get(), 4);
    Prefs::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
