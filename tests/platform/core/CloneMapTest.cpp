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

// Large maps are indexed by slot unless their slots are spread thin or a slot comes with two
// revisions; every shape maps alike.
struct LargeShape {
    const char* name;
    uint32_t spacing;     // between the slots of the sources
    bool twoRevisions;    // one slot also comes with another revision
};

void PrintTo(const LargeShape& shape, std::ostream* out) { *out << shape.name; }

class CloneMapLargeTest : public ::testing::TestWithParam<LargeShape> {};

TEST_P(CloneMapLargeTest, MapsLikeASmallOne) {
    const LargeShape shape = GetParam();
    CloneMap map;
    const uint32_t count = 200;
    for (uint32_t i = 0; i < count; ++i) map.AddObject({1 + i * shape.spacing, 7}, {5000 + i, 1});
    if (shape.twoRevisions) map.AddObject({1, 8}, {9000, 1});
    map.AddObject({1 + 3 * shape.spacing, 7}, {9001, 1});  // a later pair for a source counts
    EXPECT_EQ(map.MapObject({1 + 10 * shape.spacing, 7}), Handle({5010, 1}));
    EXPECT_EQ(map.MapObject({1 + 3 * shape.spacing, 7}), Handle({9001, 1}));
    EXPECT_EQ(map.MapObject({1 + 10 * shape.spacing, 6}), Handle({1 + 10 * shape.spacing, 6}));
    EXPECT_EQ(map.MapObject({1, 8}), shape.twoRevisions ? Handle({9000, 1}) : Handle({1, 8}));
    EXPECT_EQ(map.MapObject({1, 7}), Handle({5000, 1}));
    EXPECT_EQ(map.MapObject({2 + count * shape.spacing, 7}), Handle({2 + count * shape.spacing, 7}));
    EXPECT_EQ(map.MapObject({}), Handle{});
    map.AddObject({1 + 10 * shape.spacing, 7}, {9002, 1});
    EXPECT_EQ(map.MapObject({1 + 10 * shape.spacing, 7}), Handle({9002, 1})) << "added after a lookup";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CloneMapLargeTest,
                         ::testing::Values(LargeShape{"Dense", 1, false}, LargeShape{"Sparse", 100000, false},
                                           LargeShape{"TwoRevisionsOfASlot", 1, true}),
                         [](const ::testing::TestParamInfo<LargeShape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace engine::testing
