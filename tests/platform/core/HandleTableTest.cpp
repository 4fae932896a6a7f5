// Handles find only what they were handed out for: never after removal or reuse of the slot, and
// the empty handle (or any handle of index 0) never finds anything.
#include <gtest/gtest.h>

#include "platform/core/Handle.h"

namespace engine {
namespace {

TEST(HandleTableTest, OnlyALiveHandleFindsItsItemAndIndexZeroFindsNothing) {
    HandleTable<int> table;
    int first = 1, second = 2;
    EXPECT_EQ(table.Find(Handle{}), nullptr);
    const Handle a = table.Add(&first);
    EXPECT_NE(a.index, 0u);
    EXPECT_EQ(table.Find(a), &first);
    EXPECT_EQ(table.Find(Handle{0, a.revision}), nullptr);
    table.Remove(a);
    EXPECT_EQ(table.Find(a), nullptr);
    const Handle b = table.Add(&second);  // takes the freed slot, with a new revision
    EXPECT_EQ(b.index, a.index);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Find(b), &second);
    table.Remove(Handle{});  // nothing to remove
    EXPECT_EQ(table.Find(Handle{}), nullptr);
    EXPECT_EQ(table.Find(Handle{0, 0}), nullptr);
    EXPECT_EQ(table.Find(Handle{b.index + 1, b.revision}), nullptr);
}

}  // namespace
}  // namespace engine
