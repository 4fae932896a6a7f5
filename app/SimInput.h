#pragma once
#include <iosfwd>

#include "SimScript.h"

namespace engine {
class Engine;
}

// Carries a script's steps into the running game: calls operations as bound controls would,
// holds joystick and touch-pad axes, presses keys for one frame, and moves the player rig.
class SimInput {
public:
    SimInput(engine::Engine& engine, std::ostream& notes);
    // Releases what was pressed for the previous frame only.
    void BeginFrame();
    void Apply(const SimStep& step);

private:
    void Call(const SimStep& step);
    void Teleport(const SimStep& step);

    engine::Engine& engine_;
    std::ostream& notes_;
};
