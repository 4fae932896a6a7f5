#include "platform/core/CreationOrderList.h"

#include <algorithm>

namespace engine {
void CreationOrderList::Settle() {
    changed_ = false;
    ++settles_;
    // Those who no longer belong go before the merge, which then handles only those who stay (when a
    // scene goes, no one): the same list, as orders are distinct and a component listed twice stays
    // or goes as one.
    const auto leaves = [this](const Component* component) { return !belongs_(*component); };
    std::erase_if(members_, leaves);
    std::erase_if(joined_, leaves);
    if (joined_.empty()) return;
    // Components mostly join in the order they were made (a scene load lists them as it makes them).
    if (!std::is_sorted(joined_.begin(), joined_.end(), MadeEarlier)) {
        std::sort(joined_.begin(), joined_.end(), MadeEarlier);
    }
    merged_.clear();
    merged_.reserve(members_.size() + joined_.size());
    std::merge(members_.begin(), members_.end(), joined_.begin(), joined_.end(), std::back_inserter(merged_),
               MadeEarlier);
    joined_.clear();
    // The same component twice sits side by side: it joined again before its entry was dropped.
    merged_.erase(std::unique(merged_.begin(), merged_.end()), merged_.end());
    members_.swap(merged_);
}

size_t CreationOrderList::After(uint64_t order) const {
    auto next = std::upper_bound(members_.begin(), members_.end(), order,
                                 [](uint64_t value, const Component* component) { return value < OrderOf(*component); });
    return size_t(next - members_.begin());
}

}  // namespace engine
