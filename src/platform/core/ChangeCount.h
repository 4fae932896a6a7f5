#pragma once
#include <cstdint>

namespace engine {

// A count of one kind of change (named by Tag) among the objects of every engine: what was worked
// out from what it counts may be kept while the count stands still.
template <class Tag>
class ChangeCount {
public:
    ChangeCount() = delete;
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
