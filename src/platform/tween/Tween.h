#pragma once
#include <functional>

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace engine {

// A handle to one tween of a transform (see Tweens). It never dangles: once the tween has
// finished or been killed, or its target is gone, it reads as inactive and every call on it
// does nothing. Setters chain: Tweens::LocalMove(t, {}, 0.75f).SetEase(Ease::OutBack).SetUpdate(true).
class Tween {
public:
    Tween() = default;
    explicit Tween(Handle id) : id_(id) {}

    Tween& SetEase(Ease ease);
    // true: real time, full speed whatever the time scale; false (the default): game time.
    // Inside a sequence the sequence's choice counts.
    Tween& SetUpdate(bool unscaledTime);
    // Waits before starting; the start value is read when the wait ends. Set it before the
    // tween joins a sequence.
    Tween& SetDelay(float seconds);
    // Runs once when the tween reaches its end; not when it is killed or its target goes.
    Tween& OnComplete(std::function<void()> callback);
    // Stops where it is, without completion.
    void Kill();

    // Not yet finished, killed or dropped.
    bool IsActive() const;
    // Active and driving its target: past its delay (and, in a sequence, reached).
    bool IsPlaying() const;
    Handle id() const { return id_; }

private:
    Handle id_;
};

// A timeline of tweens, callbacks and pauses, run in order. Built in one go, it starts on its
// own; steps can be appended later while it runs. Its tweens follow its time base.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(Handle id) : id_(id) {}

    // After everything appended so far. A tween already in a sequence, or no longer active,
    // is not taken.
    Sequence& Append(const Tween& tween);
    // Alongside the step appended last, starting with it.
    Sequence& Join(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& SetDelay(float seconds);
    Sequence& OnComplete(std::function<void()> callback);
    // Stops the sequence and its tweens; callbacks not yet reached never run.
    void Kill();

    bool IsActive() const;
    bool IsPlaying() const;
    Handle id() const { return id_; }

private:
    Handle id_;
};

}  // namespace engine
