#pragma once
// Components that receive clip events and a fixture that plays controllers written inline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine::testing {

// Notes every clip event it receives as "label.Operation@frame" in the shared list.
class ClipListener : public Component {
    ENGINE_TYPE(ClipListener, Component)
public:
    std::string label = "?";
    std::vector<std::string>* heard = nullptr;
    int ammo = 0;

    void Hit() { Note("Hit"); }
    void Start0() { Note("Start0"); }
    void Middle() { Note("Middle"); }
    void End() { Note("End"); }
    void Pickup(int amount) {
        ammo = amount;
        Note("Pickup(" + std::to_string(amount) + ")");
    }
    // Ends play on its own object, as a popup's closing event does.
    void Deactivate() {
        Note("Deactivate");
        gameObject().SetActive(false);
    }
    // Starts another state from inside an event.
    void JumpToIdle() {
        Note("JumpToIdle");
        GetComponent<Animator>()->Play("Idle");
    }

private:
    void Note(const std::string& what);
};

// A component with none of the listener's operations.
class Bystander : public Component {
    ENGINE_TYPE(Bystander, Component)
};

// Collects warnings from the debug console while it lives.
class WarningCatcher {
public:
    WarningCatcher() {
        previous_ = Debug::SetSink([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Info) messages.push_back(message);
        });
    }
    ~WarningCatcher() { Debug::SetSink(previous_); }
    std::vector<std::string> messages;

private:
    Debug::Sink previous_;
};

class AnimatorFixture : public ::testing::Test {
protected:
    // A controller from the "fields" part of a controller file, kept for the test.
    AnimatorController& Controller(const std::string& fieldsJson);
    // An object with an animator playing `controller` and a listener labelled like the object.
    Animator& AnimatedObject(AnimatorController& controller, const std::string& name = "Actor");
    void Frames(int count) { engine.RunFrames(count); }
    std::string StateOf(const Animator& animator, int layer = 0) const {
        return animator.GetCurrentAnimatorStateInfo(layer).stateName;
    }
    // What was heard, without the frame numbers.
    std::vector<std::string> HeardNames() const;

    WarningCatcher warnings;
    std::vector<std::unique_ptr<AnimatorController>> controllers;  // outlive the engine's animators
    std::vector<std::string> heard;
    Engine engine;
};

}  // namespace engine::testing
