#pragma once
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

class TouchControl;

// The engine's input: at the start of every frame it polls its source once and keeps what it
// reported for the whole frame (the Input facade reads it). Then it hands each new touch to the
// top-most touch control whose area holds it, and gives the user interface the left mouse
// button and every touch no control took, as pointer presses. A touch over a widget reaches the
// widget, and a touch control as well only with UI compatibility on.
//
// Without another source it reads its own scripted one: engine.Service<InputServer>().scripted().
class InputServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Input;
    explicit InputServer(Engine& engine) : engine_(engine) {}

    // Not owned; null goes back to the scripted source.
    void SetSource(InputSource* source) { source_ = source; }
    ScriptedInput& scripted() { return scripted_; }
    const InputState& state() const { return state_; }

    void BeginFrame() override;

private:
    void RouteTouch(const Touch& touch);
    void BeginTouch(const Touch& touch);
    TouchControl* ControlAt(Vector2 point) const;
    void RouteMouse();

    Engine& engine_;
    ScriptedInput scripted_;
    InputSource* source_ = nullptr;
    InputState state_;
    std::unordered_map<int, Ref<TouchControl>> controlTouches_;  // by finger
    std::unordered_set<int> pointerTouches_;                     // fingers the user interface has
};

}  // namespace engine
