#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// A set of components kept in creation order, for the frame's walks and the lookups by type: only
// the components that belong (running ones, or ones on active objects) are listed, so their cost
// follows those and not every component that exists. Joining is cheap: newcomers are gathered and
// merged in when the list is next read; members that stopped belonging (the `belongs` test fails)
// are dropped then. A component may join again before its old entry is dropped; it is listed once.
class CreationOrderList {
public:
    using Belongs = bool (*)(const Component&);
    explicit CreationOrderList(Belongs belongs) : belongs_(belongs) {}

    void Join(Component& component) {
        joined_.push_back(&component);
        changed_ = true;
    }
    // A member no longer belongs: it is dropped at the next read.
    void NoteLeft() { changed_ = true; }

    // Every member, in creation order.
    const std::vector<Component*>& Members() {
        if (changed_) Settle();
        return members_;
    }

    // Visits the members made before the walk began, in creation order. A component that joins
    // during the walk is visited in its place if the walk has not passed it yet; one that leaves
    // is still offered to `visit`, which checks what it needs.
    template <class Visit>
    void Walk(uint64_t madeBefore, const Visit& visit) {
        if (changed_) Settle();
        uint64_t settlesSeen = settles_;
        size_t joinersSeen = 0;
        for (size_t i = 0; i < members_.size();) {
            Component& component = *members_[i];
            const uint64_t order = OrderOf(component);
            if (order >= madeBefore) break;
            visit(component);
            // Leavers can wait (visit checks), and so can joiners this walk will not reach: those
            // made during it and those it has passed. Merging one in costs the whole list, so a
            // frame that makes many components would otherwise cost their number times the list.
            if (JoinedBetween(joinersSeen, order, madeBefore)) Settle();
            if (settles_ == settlesSeen) {
                ++i;
            } else {
                settlesSeen = settles_;
                joinersSeen = 0;
                i = After(order);
            }
        }
    }

private:
    static uint64_t OrderOf(const Component& component) { return component.creationOrder_; }
    static bool MadeEarlier(const Component* a, const Component* b) { return OrderOf(*a) < OrderOf(*b); }
    void Settle();
    size_t After(uint64_t order) const;
    // Whether a component that joined since `seen` (which it moves on) lies after `order` and
    // before `madeBefore`.
    bool JoinedBetween(size_t& seen, uint64_t order, uint64_t madeBefore) {
        bool between = false;
        for (; seen < joined_.size(); ++seen) {
            const uint64_t joiner = OrderOf(*joined_[seen]);
            between = between || (joiner > order && joiner < madeBefore);
        }
        return between;
    }

    Belongs belongs_;
    std::vector<Component*> members_;
    std::vector<Component*> joined_;
    std::vector<Component*> merged_;  // kept to reuse its storage
    bool changed_ = false;
    uint64_t settles_ = 0;
};

}  // namespace engine
