/*
 * Keeps a list of delayed calls and passes those whose game time has come to the dispatch
 * function. Cancelling only marks a call; RunDue erases the marked ones after its loop, so indexes
 * hold while an operation cancels or schedules others.
 */
#include "platform/core/ScheduledCalls.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"

namespace engine {

void ScheduledCalls::Schedule(Handle owner, std::string operation, const TypeInfo::Operation& call, float delay,
                              float repeatRate) {
    // A negative delay counts as 0.
    calls_.push_back({owner, std::move(operation), &call, Deadline::After(clock_.timeExact(), std::max(0.0f, delay)),
                      repeatRate > 0 ? Deadline::Seconds(repeatRate) : 0.0});
}

void ScheduledCalls::Cancel(Handle owner, const std::string& operation) {
    for (Call& call : calls_) {
        if (call.owner == owner && call.operation == operation) call.cancelled = true;
    }
}

bool ScheduledCalls::IsScheduled(Handle owner, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner == owner && call.operation == operation;
    });
}

bool ScheduledCalls::IsScheduled(Handle owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& call) { return !call.cancelled && call.owner == owner; });
}

void ScheduledCalls::RunDue() {
    // Calls scheduled by a call that runs now are appended and checked from the next frame on.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || !Deadline::IsReached(clock_.timeExact(), calls_[i].dueTime)) continue;
        const Handle owner = calls_[i].owner;
        const TypeInfo::Operation& call = *calls_[i].call;
        if (calls_[i].repeatSeconds > 0) {
            // The next time is counted from the planned one, not from now, so lateness does not
            // add up: a call due at 2.0 with a rate of 0.5 that runs at 2.1 is next due at 2.5.
            calls_[i].dueTime += calls_[i].repeatSeconds;
        } else {
            // Marked before the dispatch, so during its own call a single call no longer counts as
            // scheduled.
            calls_[i].cancelled = true;
        }
        // The call list may grow during the call: index it again afterwards.
        if (!dispatch_(owner, call)) calls_[i].cancelled = true;
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace engine
