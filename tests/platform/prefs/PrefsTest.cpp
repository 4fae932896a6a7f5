/*
 * Checks that the static Prefs calls go to whichever store is current, and to an in-memory store
 * when none is set.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Prefs, ForwardsToTheCurrentStoreAndFallsBackToMemory) {
    Prefs::SetCurrent(nullptr);
    Prefs::SetInt("fallback", 1);
    EXPECT_EQ(Prefs::GetInt("fallback"), 1);

    auto store = PreferenceStore::InMemory();
    Prefs::SetCurrent(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());
    EXPECT_FALSE(Prefs::HasKey("fallback"));
    Prefs::SetString("Sound", "True");
    EXPECT_EQ(store->GetString("Sound"), "True");

    // The fallback store kept its value while another store was current. Clearing it below leaves
    // nothing behind for other tests.
    Prefs::SetCurrent(nullptr);
    EXPECT_EQ(Prefs::GetInt("fallback"), 1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("fallback"));
}

}  // namespace
}  // namespace engine
