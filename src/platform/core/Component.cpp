/*
 * Enabling, routines and scheduled calls are passed on to the owning engine, which knows the
 * component by its id. The engine sets engine_ and gameObject_ only after construction, so the
 * methods that follow those pointers cannot be used in a constructor. Routine handles are also
 * kept here, so that all of a component's routines can be stopped together.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = DefineType("Component", nullptr, {});
    return info;
}

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

// A template only records the flag, which its copies take over. On a scene object OnEnable or
// OnDisable may run before this returns.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_->isTemplate()) engine_->SyncEnabled(*this);
}

// The flag changes just before the hook runs, so this already reads true inside OnEnable and false
// inside OnDisable.
bool Component::isActiveAndEnabled() const { return enableNotified_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A component whose destruction was only requested may still start routines: destroyed_ is not
    // set until teardown.
    if (!gameObject_->activeInHierarchy() || gameObject_->isTemplate() || destroyed_) {
        Debug::LogWarning("Routine couldn't be started because the game object '" + name() + "' is inactive.");
        return {};
    }
    // Forget routines that have ended so the list stays about as long as what is running;
    // the next trim waits until the list has doubled, so starting stays constant time.
    if (routines_.size() >= routineTrimAt_) {
        std::erase_if(routines_, [&](RoutineHandle handle) { return !engine_->routines_.IsRunning(handle); });
        // If 10 of 40 handles still run, the next trim comes at 20; with 8 or fewer left it comes
        // at 16.
        routineTrimAt_ = std::max<size_t>(16, 2 * routines_.size());
    }
    RoutineHandle handle = engine_->routines_.Start(std::move(routine), id_);
    if (handle) routines_.push_back(handle);
    return handle;
}

void Component::StopCoroutine(RoutineHandle handle) { engine_->routines_.Stop(handle); }

void Component::StopAllCoroutines() {
    // The loop walks a local list, so a routine started while others are being stopped could not
    // disturb it.
    auto running = std::move(routines_);
    routines_.clear();
    for (RoutineHandle handle : running) engine_->routines_.Stop(handle);
}

void Component::Invoke(const std::string& operation, float delay) { InvokeRepeating(operation, delay, 0); }

void Component::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
    const TypeInfo::Operation* call = type().FindOperation(operation);
    if (!call) {
        Debug::LogError("Trying to invoke " + type().fullName() + "." + operation + ": no such operation.");
        return;
    }
    // Scheduled by id, not by pointer: once the component is gone, the engine's lookup fails and
    // nothing is called.
    engine_->scheduledCalls_.Schedule(id_, operation, *call, delay, repeatRate);
}

void Component::CancelInvoke(const std::string& operation) { engine_->scheduledCalls_.Cancel(id_, operation); }

void Component::CancelInvoke() { engine_->scheduledCalls_.CancelAll(id_); }

bool Component::IsInvoking(const std::string& operation) const {
    return engine_->scheduledCalls_.IsScheduled(id_, operation);
}

bool Component::IsInvoking() const { return engine_->scheduledCalls_.IsScheduled(id_); }

}  // namespace engine
