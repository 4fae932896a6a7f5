#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Clock;

// Calls of a component's named operation after a first delay, optionally repeating, counted
// in game time. Due calls run during the frame's routine step, in the order they were made.
class ScheduledCalls {
public:
    // Calls the operation on its live target; returns false when the target is gone.
    using Dispatch = std::function<bool(Handle owner, const TypeInfo::Operation& operation)>;

    ScheduledCalls(const Clock& clock, Dispatch dispatch) : clock_(clock), dispatch_(std::move(dispatch)) {}

    // A repeat rate of 0 or less calls once.
    // `call` is the owner type's operation named `operation`; it lives as long as the type.
    void Schedule(Handle owner, std::string operation, const TypeInfo::Operation& call, float delay, float repeatRate);
    void Cancel(Handle owner, const std::string& operation);
    // Inline: a scene going calls it for every component, mostly with no calls at all.
    void CancelAll(Handle owner) {
        for (Call& call : calls_) {
            if (call.owner == owner) call.cancelled = true;
        }
    }
    bool IsScheduled(Handle owner, const std::string& operation) const;
    bool IsScheduled(Handle owner) const;
    void RunDue();
    size_t count() const { return calls_.size(); }

private:
    struct Call {
        Handle owner;
        std::string operation;
        const TypeInfo::Operation* call;
        double dueTime;
        double repeatSeconds;  // 0: called once
        bool cancelled = false;
    };

    const Clock& clock_;
    Dispatch dispatch_;
    std::vector<Call> calls_;
};

}  // namespace engine
