#pragma once
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Clock;

// Runs every started routine: each one resumes once its wait is over, in the order routines
// were started, during the frame's routine step.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns an empty handle if it finished at once.
    RoutineHandle Start(Routine routine, Handle owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    size_t runningCount() const;

private:
    struct Entry {
        Routine::CoroutineHandle coroutine;
        Handle owner;
        Handle id;
        uint64_t readyAfterFrame = 0;
        double dueTime = 0;
        bool running = false;  // inside resume(): its frame must not be destroyed yet
        bool stopped = false;
    };

    void Resume(Entry& entry);
    void NoteWait(Entry& entry);
    bool IsDue(Entry& entry) const;
    void Discard(Entry& entry);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    HandleTable<Entry> ids_;
    bool hasFinished_ = false;
};

}  // namespace engine
