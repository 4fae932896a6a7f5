#pragma once
#include <iosfwd>
#include <optional>

#include "SimScript.h"
#include "platform/math/Vector2.h"

namespace engine {
class Engine;
class TouchControl;
}  // namespace engine

// Carries a script's steps into the running game: calls operations as bound controls would,
// holds joystick and touch-pad axes, presses keys for one frame, moves the player rig, and sets
// how the advertising SDK answers.
class SimInput {
public:
    SimInput(engine::Engine& engine, std::ostream& notes);
    // Keeps the joystick and touch pad at the axes the script last gave them: a control that
    // appears later (after a reload, say) takes them up too. A control the script has not
    // touched is left to other fingers (the bot's, a window's).
    void BeginFrame();
    void Apply(const SimStep& step);

private:
    void Call(const SimStep& step);
    void Teleport(const SimStep& step);
    // [0, 0] lifts the finger; other axes hold it down at that deflection.
    static void Keep(engine::TouchControl* control, std::optional<engine::Vector2> axes);

    engine::Engine& engine_;
    std::ostream& notes_;
    std::optional<engine::Vector2> joystick_;
    std::optional<engine::Vector2> touchpad_;
};
