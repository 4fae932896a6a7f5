/*
 * Runs coroutines one step at a time. Start runs a routine to its first wait, ResumeDue picks the
 * ones whose wait is over, and after each step NoteWait records when the next is due. Discard only
 * marks an entry as stopped; Compact takes it out of the list after the loop in ResumeDue, so
 * indexes hold while routines start and stop each other.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        // Discard clears the handle of a frame it destroys, so no frame is destroyed twice here.
        if (entry->coroutine) entry->coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Handle owner) {
    // Release hands over the coroutine frame, so from here on the scheduler has to destroy it.
    auto coroutine = routine.Release();
    if (!coroutine) return {};
    auto entry = std::make_unique<Entry>();
    entry->coroutine = coroutine;
    entry->owner = owner;
    // The entry itself is on the heap, so this reference stays valid when the routine starts
    // others and entries_ reallocates.
    Entry& started = *entry;
    started.id = ids_.Add(&started);
    entries_.push_back(std::move(entry));
    Resume(started);
    if (started.stopped) return {};
    return {started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = ids_.Find(handle.id)) Discard(*entry);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* entry = ids_.Find(handle.id);
    return entry && !entry->stopped;
}

size_t RoutineScheduler::runningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeDue() {
    // Routines started while resuming are appended and wait for a later frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.stopped && IsDue(entry)) Resume(entry);
    }
    Compact();
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.coroutine.resume();
    entry.running = false;
    auto& promise = entry.coroutine.promise();
    if (promise.error) {
        // The error is moved out first because Discard destroys the frame, and the promise with
        // it.
        auto error = std::exchange(promise.error, nullptr);
        Discard(entry);
        std::rethrow_exception(error);
    }
    if (entry.coroutine.done() || entry.stopped) {
        Discard(entry);
        return;
    }
    NoteWait(entry);
}

void RoutineScheduler::NoteWait(Entry& entry) {
    auto& promise = entry.coroutine.promise();
    // Holds every kind of wait back to a later frame: one begun in frame 10 is not due before
    // frame 11, even for 0 seconds.
    entry.readyAfterFrame = clock_.frameCount();
    switch (promise.waitKind) {
        case WaitKind::GameSeconds:
            entry.dueTime = Deadline::After(clock_.timeExact(), promise.waitSeconds);
            break;
        case WaitKind::RealSeconds:
            entry.dueTime = Deadline::After(clock_.unscaledTimeExact(), promise.waitSeconds);
            break;
        default:
            entry.dueTime = 0;
            break;
    }
}

bool RoutineScheduler::IsDue(Entry& entry) const {
    if (clock_.frameCount() <= entry.readyAfterFrame) return false;
    auto& promise = entry.coroutine.promise();
    switch (promise.waitKind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Deadline::IsReached(clock_.timeExact(), entry.dueTime);
        case WaitKind::RealSeconds:
            return Deadline::IsReached(clock_.unscaledTimeExact(), entry.dueTime);
        case WaitKind::Condition:
            // Calling an empty std::function would throw, so a missing condition counts as met.
            return !promise.waitCondition || promise.waitCondition();
    }
    return true;
}

void RoutineScheduler::Discard(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    ids_.Remove(entry.id);
    hasFinished_ = true;
    // A routine that stops itself is still inside resume(); its frame goes at the next compaction.
    if (!entry.running && entry.coroutine) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
}

void RoutineScheduler::Compact() {
    if (!hasFinished_) return;
    hasFinished_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
        if (!entry->stopped || entry->running) return false;
        // Only a routine stopped during its own step still has its frame here.
        if (entry->coroutine) entry->coroutine.destroy();
        return true;
    });
}

}  // namespace engine
