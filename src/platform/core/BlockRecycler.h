#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Memory for scene objects and components, kept for reuse once they are freed. A scene reload
// frees thousands of them and at once makes as many again of the same sizes: the recycler hands
// those back from a list per size instead of going through the general allocator each time, and
// carves new ones out of large blocks. What it holds is never given back, so it stays at the
// largest number of objects alive at once. Each thread keeps its own lists. Builds with a
// sanitizer go to the general allocator, so that it still sees every use after free.
class BlockRecycler {
public:
    BlockRecycler() = delete;
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// Class-level allocation through the recycler, for a base class and everything derived from it
// (a virtual destructor hands the size of the most derived type to the sized delete).
#define ENGINE_RECYCLED_ALLOCATION                                                                          \
    static void* operator new(std::size_t size) { return ::engine::BlockRecycler::Take(size); }            \
    static void operator delete(void* block, std::size_t size) noexcept {                                  \
        ::engine::BlockRecycler::Give(block, size);                                                        \
    }                                                                                                      \
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); } \
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {          \
        ::operator delete(block, align);                                                             \
    }

}  // namespace engine
