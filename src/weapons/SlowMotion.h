#pragma once

class GameHandler;

// What both player rigs do when the world changes speed: the time scale with its fixed physics
// step, and the hub's three slow-motion cues.
struct SlowMotion {
    // Physics keeps fifty steps per game second whatever the speed.
    static constexpr float kFixedStepPerTimeScale = 0.02f;

    static void SetTimeScale(float scale);
    // Slow motion begins: the slow-on cue once, the slow-off cue cut, the loop started.
    static void EnterCues(GameHandler& level);
    // Slow motion ends: the slow-off cue once, the slow-on cue and the loop cut.
    static void LeaveCues(GameHandler& level);
    static void StopCues(GameHandler& level);
};
