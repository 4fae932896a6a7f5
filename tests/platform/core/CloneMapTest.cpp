// The source-to-copy map of a copy: pairs in any order, added before or after a lookup.
#include <gtest/gtest.h>

#include "platform/core/FieldCodec.h"

namespace engine::testing {
namespace {

TEST(CloneMapTest, MapsWhatItHoldsAndLeavesTheRest) {
    CloneMap map;
    map.AddObject({9, 1}, {20, 5});
    map.AddObject({3, 7}, {21, 6});
    map.AddObject({3, 2}, {22, 8});
    map.AddComponent({3, 7}, {30, 1});
    EXPECT_EQ(map.MapObject({3, 7}), Handle({21, 6}));
    EXPECT_EQ(map.MapObject({9, 1}), Handle({20, 5}));
    EXPECT_EQ(map.MapObject({3, 2}), Handle({22, 8}));
    EXPECT_EQ(map.MapObject({3, 9}), Handle({3, 9})) << "another revision of a slot is another thing";
    EXPECT_EQ(map.MapComponent({3, 7}), Handle({30, 1}));
    EXPECT_EQ(map.MapComponent({9, 1}), Handle({9, 1})) << "objects and components are mapped apart";
    EXPECT_EQ(map.MapObject({}), Handle{});

    map.AddObject({1, 1}, {23, 9});
    map.AddObject({9, 1}, {24, 2});
    EXPECT_EQ(map.MapObject({1, 1}), Handle({23, 9})) << "added after a lookup";
    EXPECT_EQ(map.MapObject({9, 1}), Handle({24, 2})) << "the later pair for a source counts";
}

}  // namespace
}  // namespace engine::testing
