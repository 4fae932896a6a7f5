// The source-to-copy map of a copy: pairs in any order, added before or after a lookup.
#include <gtest/gtest.h>

#include <vector>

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

// A map made again from the same sources: places found once take each making's copies, and the
// map they were found in stays as it was.
TEST_P(CloneMapLargeTest, SourcesPlacedOnceTakeNewCopies) {
    const LargeShape shape = GetParam();
    for (const uint32_t count : {5u, 200u}) {
        CloneMap sources;
        std::vector<Handle> added;
        for (uint32_t i = count; i > 0; --i) added.push_back({1 + i * shape.spacing, 7});  // not in slot order
        if (shape.twoRevisions) added.push_back({1 + shape.spacing, 8});
        for (Handle source : added) sources.AddObject(source, source);
        sources.Index();
        std::vector<size_t> places;
        for (Handle source : added) places.push_back(sources.ObjectPlace(source));
        EXPECT_EQ(sources.ObjectPlace({2 + count * shape.spacing, 7}), CloneMap::kNoPlace);
        for (uint32_t making = 0; making < 2; ++making) {
            CloneMap copies = sources;
            for (size_t i = 0; i < added.size(); ++i) copies.SetObjectCopyAt(places[i], {uint32_t(7000 + i), making});
            for (size_t i = 0; i < added.size(); ++i) {
                EXPECT_EQ(copies.MapObject(added[i]), Handle({uint32_t(7000 + i), making})) << count << " " << i;
            }
            EXPECT_EQ(copies.MapObject({1, 7}), Handle({1, 7}));
        }
        EXPECT_EQ(sources.MapObject(added[1]), added[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CloneMapLargeTest,
                         ::testing::Values(LargeShape{"Dense", 1, false}, LargeShape{"Sparse", 100000, false},
                                           LargeShape{"TwoRevisionsOfASlot", 1, true}),
                         [](const ::testing::TestParamInfo<LargeShape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace engine::testing
