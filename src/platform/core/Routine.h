#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Handle.h"

namespace engine {

// What a suspended routine waits for before it resumes.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Condition };

struct NextFrame {};  // resume in the next frame
struct WaitForSeconds {
    float seconds;
};  // game time: slows down with the time scale
struct WaitForSecondsRealtime {
    float seconds;
};  // real time: ignores the time scale
struct WaitUntil {
    std::function<bool()> condition;
};  // checked once a frame

// The return type of a timed routine: a C++20 coroutine that co_awaits the waits above.
// Hand it to Component::StartCoroutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::NextFrame;
        float waitSeconds = 0;
        std::function<bool()> waitCondition;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0); }
        std::suspend_always await_transform(WaitForSeconds wait) { return Wait(WaitKind::GameSeconds, wait.seconds); }
        std::suspend_always await_transform(WaitForSecondsRealtime wait) {
            return Wait(WaitKind::RealSeconds, wait.seconds);
        }
        std::suspend_always await_transform(WaitUntil wait) {
            waitCondition = std::move(wait.condition);
            return Wait(WaitKind::Condition, 0);
        }

    private:
        std::suspend_always Wait(WaitKind kind, float seconds) {
            waitKind = kind;
            waitSeconds = seconds;
            return {};
        }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    CoroutineHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoroutineHandle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoroutineHandle handle_;
};

// Names one started routine, for stopping it. Empty when the routine could not start.
struct RoutineHandle {
    Handle id;
    explicit operator bool() const { return bool(id); }
};

}  // namespace engine
