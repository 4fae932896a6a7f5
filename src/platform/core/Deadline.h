#pragma once

namespace engine {

// When a wait of some seconds, counted on one of the clock's times, is over. Waits are given as
// floats, so 0.2 s is really 0.200000003 s; the clock sums frame times in doubles. A wait is read
// as the decimal it was written as, and compared with a tolerance that covers the clock's own
// rounding (and a time scale given as a float) yet stays far below a frame, so a wait of 0.2 s
// at 30 frames a second is over after exactly 6 frames, however long the game has run.
class Deadline {
public:
    Deadline() = delete;

    // Ten microseconds: a frame in the deepest slow motion is still many times longer.
    static constexpr double kTolerance = 1e-5;

    // The float's seconds as the shortest decimal that reads back as the same float.
    static double Seconds(float seconds);
    // The clock time at which a wait of `seconds` started at `now` is over.
    static double After(double now, float seconds) { return now + Seconds(seconds); }
    static bool IsReached(double now, double due) { return now + kTolerance >= due; }
};

}  // namespace engine
