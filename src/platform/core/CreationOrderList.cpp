#include "platform/core/CreationOrderList.h"

#include <algorithm>

namespace engine {
void CreationOrderList::Settle() {
    changed_ = false;
    ++settles_;
    // Components mostly join in the order they were made (a scene load lists them as it makes them).
    if (!std::is_sorted(joined_.begin(), joined_.end(), MadeEarlier)) {
        std::sort(joined_.begin(), joined_.end(), MadeEarlier);
    }
    merged_.clear();
    merged_.reserve(members_.size() + joined_.size());
    std::merge(members_.begin(), members_.end(), joined_.begin(), joined_.end(), std::back_inserter(merged_),
               MadeEarlier);
    joined_.clear();
    members_.clear();
    for (Component* component : merged_) {
        // The same component twice sits side by side: it joined again before its entry was dropped.
        if (!members_.empty() && members_.back() == component) continue;
        if (belongs_(*component)) members_.push_back(component);
    }
}

size_t CreationOrderList::After(uint64_t order) const {
    auto next = std::upper_bound(members_.begin(), members_.end(), order,
                                 [](uint64_t value, const Component* component) { return value < OrderOf(*component); });
    return size_t(next - members_.begin());
}

}  // namespace engine
