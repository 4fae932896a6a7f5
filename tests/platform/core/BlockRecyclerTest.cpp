#include "platform/core/BlockRecycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {

struct Live {
    unsigned char* block;
    size_t size;
};

// Blocks of many sizes, some freed and taken again in between: none overlaps another, each keeps
// what was written into it, and each is aligned as operator new aligns.
TEST(BlockRecyclerTest, LiveBlocksKeepTheirBytesAndAlignment) {
    std::vector<Live> live;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : {1, 8, 16, 17, 40, 100, 300, 1000, 4096, 4097, 20000}) {
            for (int copy = 0; copy < 40; ++copy) {
                auto* block = static_cast<unsigned char*>(BlockRecycler::Take(size));
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
                std::memset(block, int(live.size() % 251), size);
                live.push_back({block, size});
            }
        }
        // Every other one goes back, for the next round to take again.
        std::vector<Live> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            const unsigned char expected = static_cast<unsigned char>(i % 251);
            for (size_t at = 0; at < live[i].size; ++at) ASSERT_EQ(live[i].block[at], expected) << live[i].size;
            if (i % 2 == 0) {
                BlockRecycler::Give(live[i].block, live[i].size);
            } else {
                kept.push_back(live[i]);
            }
        }
        live.clear();
        for (const Live& block : kept) {
            std::memset(block.block, int(live.size() % 251), block.size);
            live.push_back(block);
        }
    }
    for (const Live& block : live) BlockRecycler::Give(block.block, block.size);
}

struct alignas(64) WideComponent : Component {
    float lanes[16] = {};
};

// A component type aligned wider than operator new's default still gets its alignment.
TEST(BlockRecyclerTest, OverAlignedComponentsAreAligned) {
    std::vector<std::unique_ptr<WideComponent>> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(std::make_unique<WideComponent>());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(made.back().get()) % 64, 0u);
    }
}

}  // namespace
}  // namespace engine
