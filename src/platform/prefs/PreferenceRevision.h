#pragma once
#include <cstdint>

namespace engine {

// Counts changes to what Prefs reads, in every store: a value set to something new or deleted, a
// store's values loaded or cleared, a store made, destroyed or made current. While the count stands
// still every read gives what it gave before, so game code may keep what it read until it moves.
class PreferenceRevision {
public:
    PreferenceRevision() = delete;
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
