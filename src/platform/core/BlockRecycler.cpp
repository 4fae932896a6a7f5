#include "platform/core/BlockRecycler.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_RECYCLER_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_RECYCLER_OFF 1
#endif
#endif

namespace engine {
namespace {

#ifdef ENGINE_RECYCLER_OFF
constexpr bool kRecycling = false;
#else
constexpr bool kRecycling = true;
#endif
constexpr std::size_t kGrain = 16;            // sizes are rounded up to this; the alignment of new
constexpr std::size_t kLargest = 4096;        // larger blocks go to the general allocator
constexpr std::size_t kCarvedFrom = 64 * 1024;  // new blocks are cut from blocks of this size
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* free[kClasses + 1] = {};
    char* carving = nullptr;  // the rest of the last large block
    std::size_t left = 0;
};

thread_local Lists lists;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

void* Carve(std::size_t bytes) {
    if (lists.left < bytes) {
        // What is left of the old block is too small for this size; it serves no one now.
        lists.carving = static_cast<char*>(::operator new(kCarvedFrom));
        lists.left = kCarvedFrom;
    }
    void* block = lists.carving;
    lists.carving += bytes;
    lists.left -= bytes;
    return block;
}

}  // namespace

void* BlockRecycler::Take(std::size_t size) {
    if (!kRecycling || size > kLargest || size == 0) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = lists.free[sizeClass]) {
        lists.free[sizeClass] = block->next;
        return block;
    }
    return Carve(sizeClass * kGrain);
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kRecycling || size > kLargest || size == 0) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[sizeClass];
    lists.free[sizeClass] = freed;
}

}  // namespace engine
