/*
 * Applies script steps to a running engine. Apply picks the action by the step's kind; stick and
 * pad axes are also remembered, and BeginFrame puts them back on whichever controls exist at that
 * moment. Types, operations and key names must have been through CheckScriptCalls. What can fail
 * during the run, such as a missing object, goes to the notes and the run carries on.
 */
#include "SimInput.h"

#include <fmt/format.h>
#include <ostream>

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchPad.h"

SimInput::SimInput(engine::Engine& engine, std::ostream& notes) : engine_(engine), notes_(notes) {}

void SimInput::BeginFrame() {
    // Looked up afresh each frame, because a reload can replace the control.
    Keep(engine_.FindObjectOfType<engine::Joystick>(), joystick_);
    Keep(engine_.FindObjectOfType<engine::TouchPad>(), touchpad_);
}

void SimInput::Keep(engine::TouchControl* control, std::optional<engine::Vector2> axes) {
    // Empty axes mean the script has given none yet, which differs from [0, 0], a request to lift
    // the finger.
    if (!control || !axes) return;
    if (*axes == engine::Vector2::zero()) {
        // Acts on a change alone: a finger already lifted is not released again, and one already
        // at these axes is not held again.
        if (control->isTouched()) control->Release();
    } else if (!control->isTouched() || control->axes() != *axes) {
        control->Hold(*axes);
    }
}

void SimInput::Apply(const SimStep& step) {
    switch (step.kind) {
        case SimStep::Kind::Call:
            Call(step);
            break;
        case SimStep::Kind::Teleport:
            Teleport(step);
            break;
        case SimStep::Kind::Joystick:
            joystick_ = step.axes;
            // Applied at once as well as remembered, since BeginFrame has already run when the
            // frame's steps are applied.
            Keep(engine_.FindObjectOfType<engine::Joystick>(), joystick_);
            break;
        case SimStep::Kind::Touchpad:
            touchpad_ = step.axes;
            Keep(engine_.FindObjectOfType<engine::TouchPad>(), touchpad_);
            break;
        case SimStep::Kind::Ads: {
            engine::AdSdk& sdk = engine_.Service<engine::AdSdk>();
            // Works on the behaviour now in force and hands the changed one back, so successive
            // steps build on each other.
            engine::AdSdkBehaviour behaviour = sdk.behaviour();
            behaviour.Apply(step.ads);  // the keys were checked before the run
            sdk.SetBehaviour(behaviour);
            break;
        }
        case SimStep::Kind::Key:
            // The name was checked against the key list before the run.
            engine_.Service<engine::InputServer>().scripted().PressKey(*engine::KeyCodeFromName(step.name));
            break;
    }
}

void SimInput::Call(const SimStep& step) {
    const engine::TypeInfo* type = engine::TypeInfo::FindByName(step.type);
    engine::Component* target = type ? engine_.FindFirst(*type) : nullptr;
    // Covers both an unknown type and a type with no active component; either way the step is
    // dropped, not retried.
    if (!target) {
        notes_ << fmt::format("sim: at {} s: no active {} to call {} on\n", step.at, step.type, step.operation);
        return;
    }
    try {
        // The lookup result is used without a null test, which holds because the operation's name
        // was checked before the run.
        type->FindInvocation(step.operation)->call(*target, step.args);
    } catch (const std::invalid_argument& error) {
        notes_ << fmt::format("sim: at {} s: {}.{}: {}\n", step.at, step.type, step.operation, error.what());
    }
}

// The player rig goes a metre to the right of the named object, facing the way it faces.
void SimInput::Teleport(const SimStep& step) {
    const engine::TypeInfo* rigType = engine::TypeInfo::FindByName("WeaponHandler");
    engine::Component* rig = rigType ? engine_.FindFirst(*rigType) : nullptr;
    engine::GameObject* target = engine_.FindObjectByName(step.name);
    // Both ends are needed. When both are missing, the note speaks of the rig.
    if (!rig || !target) {
        notes_ << fmt::format("sim: at {} s: cannot teleport: {}\n", step.at,
                              !rig ? "no active player rig" : "no active object named " + step.name);
        return;
    }
    const engine::Transform& place = target->transform();
    // With the object at (2, 0, 5) and its right at (1, 0, 0), the rig lands at (3, 0, 5), beside
    // the object and not inside it.
    rig->transform().SetPositionAndRotation(place.position() + place.right(), place.rotation());
}
