#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// An opaque id of a scene object or component. The revision changes every time a slot is
// reused, so an id of something destroyed never finds the thing that took its place.
struct Handle {
    uint32_t index = 0;  // 0 is the empty handle
    uint32_t revision = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Every revision ever handed out is new to the process, so a handle kept from an engine that is
// gone (tests make many) never finds a thing in the next one.
inline uint32_t NextRevision() {
    static uint32_t revision = 0;
    return ++revision;
}

// Slots of live things addressed by Handle. Lookups are one bounds check and one compare.
template <class T>
class HandleTable {
public:
    HandleTable() { slots_.push_back({nullptr, 0}); }

    Handle Add(T* item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        slots_[index].item = item;
        slots_[index].revision = NextRevision();
        return {index, slots_[index].revision};
    }

    // Inline: a scene going removes every one of its objects and components.
    [[gnu::always_inline]] void Remove(Handle handle) {
        if (Find(handle) == nullptr) return;
        Slot& slot = slots_[handle.index];
        slot.item = nullptr;
        slot.revision = 0;
        free_.push_back(handle.index);
    }

    // Slot 0 stays {nullptr, 0}, so the empty handle (or any of index 0) finds nothing without a
    // test of its own.
    T* Find(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.revision == handle.revision ? slot.item : nullptr;
    }

private:
    struct Slot {
        T* item;
        uint32_t revision;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
