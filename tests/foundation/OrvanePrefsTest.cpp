/*
 * Checks that typed preference calls reach the current store, are flushed at once, and keep
 * booleans as the text "True" or "False". The fixture opens a store on a file in a temporary
 * folder and makes it current, so a test can act through OrvanePrefs and look directly at the
 * store, or the other way round. Writes are confirmed by opening the same file a second time,
 * while the parsing tests place raw text in the store to get around SetBool. The store is current
 * only between SetUp and TearDown.
 */
#include "foundation/OrvanePrefs.h"

#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace ORVANE::Utilities::Overrides {
namespace {

using engine::PreferenceKind;
using engine::PreferenceStore;

// Member order matters: the file path is built from the folder and the store from the path.
// Destruction runs in reverse, so the store closes before its folder goes, and TearDown has
// already cleared the current pointer by then.
class OrvanePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::SetCurrent(store_.get()); }
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }

    engine::testing::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.db";
    std::unique_ptr<PreferenceStore> store_ = PreferenceStore::Open(file_);
};

TEST_F(OrvanePrefsTest, SettersWriteThroughAndFlush) {
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"SetInt", [] { OrvanePrefs::SetInt("i", -3); }},
        {"SetFloat", [] { OrvanePrefs::SetFloat("f", 0.25f); }},
        {"SetString", [] { OrvanePrefs::SetString("s", "text"); }},
        {"SetBool", [] { OrvanePrefs::SetBool("Sound", true); }},
    };
    for (const auto& [name, set] : setters) {
        set();
        // Checked after each setter, because a later setter's flush would hide one that forgot its
        // own.
        EXPECT_FALSE(store_->HasPendingChanges()) << name;
    }
    // A second store on the same file proves the values reached the disk and not just the first
    // store's memory. 0.25 is exact in binary, so plain equality holds.
    auto other = PreferenceStore::Open(file_);
    EXPECT_EQ(other->GetInt("i"), -3);
    EXPECT_EQ(other->GetFloat("f"), 0.25f);
    EXPECT_EQ(other->GetString("s"), "text");
    EXPECT_EQ(other->GetString("Sound"), "True");
}

TEST_F(OrvanePrefsTest, SetBoolStoresTheTextAsAStringEntry) {
    OrvanePrefs::SetBool("Sound", true);
    // Comparing the whole value checks its kind as well as its content, so a stored integer 1
    // would fail.
    EXPECT_EQ(store_->Value("Sound"), engine::PreferenceValue(std::string("True")));
    OrvanePrefs::SetBool("Sound", false);
    EXPECT_EQ(store_->Value("Sound"), engine::PreferenceValue(std::string("False")));
    EXPECT_FALSE(OrvanePrefs::GetBool("Sound", true));
}

TEST_F(OrvanePrefsTest, GettersReturnTheDefaultWhenAbsent) {
    EXPECT_EQ(OrvanePrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(OrvanePrefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(OrvanePrefs::GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(OrvanePrefs::GetBool("absent", false));
    EXPECT_TRUE(OrvanePrefs::GetBool("absent", true));
    // Falling back to a default must not write it, or a default changed later would never reach
    // existing players.
    EXPECT_FALSE(store_->HasKey("absent"));
}

TEST_F(OrvanePrefsTest, GetBoolParsesTrueAndFalseInAnyCaseIgnoringSurroundingSpace) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"True", true},   {"TRUE", true},     {"true", true},   {"\t tRuE\n", true},
        {"False", false}, {" false ", false}, {"FALSE", false}, {"\r\nfalse\v", false},
    };
    for (const auto& [text, expected] : cases) {
        store_->SetString("Sound", text);
        // The default passed in is the opposite of the expected answer, so a getter that gave up
        // and returned its default would fail in every row.
        EXPECT_EQ(OrvanePrefs::GetBool("Sound", !expected), expected) << "[" << text << "]";
    }
}

TEST_F(OrvanePrefsTest, GetBoolOnOtherTextIsAFormatError) {
    // A key that exists but cannot be parsed throws, even though a default was given; defaults
    // cover only absent keys. Numbers are refused, and only outer space is trimmed, so "t rue"
    // fails. The message has to quote the key so the bad entry can be found.
    for (const std::string text : {"", "   ", "1", "0", "yes", "tru", "truee", "true false", "t rue"}) {
        store_->SetString("Sound", text);
        try {
            OrvanePrefs::GetBool("Sound", false);
            ADD_FAILURE() << "no error for [" << text << "]";
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find("\"Sound\""), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ORVANE::Utilities::Overrides
