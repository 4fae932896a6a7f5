#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Clock;

// Calls of a component's named operation after a first delay, optionally repeating, counted
// in game time. Due calls run during the frame's routine step, in the order they were made.
class ScheduledCalls {
public:
    // Finds the live target and its operation; returns false when either is gone.
    using Dispatch = std::function<bool(Handle owner, const std::string& operation)>;

    ScheduledCalls(const Clock& clock, Dispatch dispatch) : clock_(clock), dispatch_(std::move(dispatch)) {}

    // A repeat rate of 0 or less calls once.
    void Schedule(Handle owner, std::string operation, float delay, float repeatRate);
    void Cancel(Handle owner, const std::string& operation);
    void CancelAll(Handle owner);
    bool IsScheduled(Handle owner, const std::string& operation) const;
    bool IsScheduled(Handle owner) const;
    void RunDue();
    size_t count() const { return calls_.size(); }

private:
    struct Call {
        Handle owner;
        std::string operation;
        double dueTime;
        float repeatRate;
        bool cancelled = false;
    };

    const Clock& clock_;
    Dispatch dispatch_;
    std::vector<Call> calls_;
};

}  // namespace engine
