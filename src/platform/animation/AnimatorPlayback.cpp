// How an animator moves on: time, clip events and transitions.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

// Event times are compared with this much slack, so that a frame ending a hair before an event
// (sums of 1/30 s) still sends it. Windows stay back to back, so no event is sent twice.
constexpr double kTimeSlack = 1e-6;
// A step that spans more passes of a looping state than this sends the events of the last ones.
constexpr double kMaximumPassesPerStep = 64;

}  // namespace

void Animator::Advance(float seconds) {
    const uint64_t binding = bindCount_;
    const double step = std::max(0.0, double(seconds) * double(speed));
    for (int layer = 0; layer < layerCount(); ++layer) {
        const uint64_t entryCount = layers_[layer].entryCount;
        if (!AdvanceLayer(layer, step)) return;
        if (bindCount_ != binding) return;
        // A clip event that started another state has had its say for this frame.
        if (layers_[layer].entryCount == entryCount) TakeTransition(layer);
    }
}

// False when a clip event took the animator out of play (disabled, object gone inactive).
bool Animator::AdvanceLayer(int layer, double seconds) {
    LayerPlayback& playback = layers_[layer];
    const AnimatorState& state = controller_->layers()[layer].states[playback.state];
    const double from = playback.time;
    const double to = from + seconds * state.speed;
    const bool includeFrom = playback.entered;
    playback.time = to;
    playback.entered = false;
    if (state.events.empty() || playback.weight <= 0) return true;
    return SendEventsBetween(layer, from, to, includeFrom);
}

bool Animator::SendEventsBetween(int layer, double from, double to, bool includeFrom) {
    const uint64_t entryCount = layers_[layer].entryCount;
    const AnimatorState& state = controller_->layers()[layer].states[layers_[layer].state];
    // Each step covers (from, to]; the first step of a state also covers its start time.
    const double low = includeFrom ? from - kTimeSlack : from + kTimeSlack;
    const double high = to + kTimeSlack;
    auto due = [&](double at) { return (includeFrom ? at >= low : at > low) && at <= high; };
    const double length = state.length;
    double firstPass = 0;
    double lastPass = 0;
    if (state.loop) {
        lastPass = std::floor(std::max(0.0, high) / length);
        firstPass = std::max(std::floor(low / length), lastPass - kMaximumPassesPerStep);
        firstPass = std::max(0.0, firstPass);
    }
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : state.events) {
            if (!due(pass * length + event.time)) continue;
            if (!SendEvent(layer, entryCount, event)) return isActiveAndEnabled();
        }
    }
    return true;
}

// Calls the event's operation on every component of this object that has it. False when the
// call stopped this state (another state started, the animator left play or started over).
bool Animator::SendEvent(int layer, uint64_t entryCount, const ClipEvent& event) {
    const uint64_t binding = bindCount_;
    std::vector<Handle> receivers;
    for (const auto& component : gameObject().components()) receivers.push_back(component->id());
    const nlohmann::json arguments =
        event.argument.is_null() ? nlohmann::json() : nlohmann::json::array({event.argument});
    bool received = false;
    for (Handle id : receivers) {
        Component* component = engine().FindComponent(id);
        if (!component) continue;
        if (event.argument.is_null()) {
            if (const TypeInfo::Operation* operation = component->type().FindOperation(event.operation)) {
                received = true;
                (*operation)(*component);
            }
        } else if (const TypeInfo::InvocationInfo* invocation = component->type().FindInvocation(event.operation);
                   invocation && invocation->parameterCount == 1) {
            received = true;
            try {
                invocation->call(*component, arguments);
            } catch (const std::invalid_argument& problem) {
                WarnOnce("event/" + event.operation, "clip event " + event.operation + " on " +
                                                         component->type().shortName() + ": " + problem.what());
            }
        }
        if (bindCount_ != binding || layers_[layer].entryCount != entryCount || !isActiveAndEnabled()) return false;
    }
    if (!received) {
        WarnOnce("event/" + event.operation, "clip event \"" + event.operation +
                                                 "\" has no receiver: no component of the object has that operation" +
                                                 (event.argument.is_null() ? "" : " with one parameter"));
    }
    return true;
}

void Animator::TakeTransition(int layer) {
    const AnimatorLayer& definition = controller_->layers()[layer];
    LayerPlayback& playback = layers_[layer];
    const AnimatorLayer::Exits& exits = definition.transitionsFrom[size_t(playback.state)];
    // Without an exit time the transitions depend on the parameters alone: none of them holds
    // until a parameter changes or another state starts.
    const Settled now{controller_, playback.entryCount, valuesRevision_};
    if (!exits.waitForTime && playback.settled == now) return;
    const AnimatorTransition* taken = nullptr;
    // Transitions from any state come first, then the current state's, each in file order.
    for (int index : exits.transitions) {
        const AnimatorTransition& transition = definition.transitions[size_t(index)];
        if (Holds(transition, layer)) {
            taken = &transition;
            break;
        }
    }
    if (!taken) {
        playback.settled = now;
        return;
    }
    ++valuesRevision_;
    for (const AnimatorCondition& condition : taken->conditions) {
        if (condition.test == ConditionTest::TriggerSet) values_[condition.parameterIndex].flag = false;
    }
    Enter(layer, taken->toState, 0);
}

bool Animator::Holds(const AnimatorTransition& transition, int layer) {
    if (transition.hasExitTime()) {
        const LayerPlayback& playback = layers_[layer];
        const double length = controller_->layers()[layer].states[playback.state].length;
        if (playback.time / length + kTimeSlack < transition.exitTime) return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!ConditionHolds(condition)) return false;
    }
    return true;
}

// An int or float parameter as the number thresholds compare with.
double Animator::Number(int parameterIndex) const {
    const ParameterValue& value = values_[parameterIndex];
    const bool isInt = controller_->parameters()[parameterIndex].type == AnimatorParameterType::Int;
    return isInt ? double(value.integer) : double(value.number);
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) {
    if (condition.parameterIndex < 0) {
        WarnOnce("condition/" + condition.parameter,
                 "a transition tests \"" + condition.parameter + "\", which the controller does not declare");
        return false;
    }
    const ParameterValue& value = values_[condition.parameterIndex];
    switch (condition.test) {
        case ConditionTest::IsTrue:
        case ConditionTest::TriggerSet:
            return value.flag;
        case ConditionTest::IsFalse:
            return !value.flag;
        case ConditionTest::Greater:
            return Number(condition.parameterIndex) > condition.threshold;
        case ConditionTest::Less:
            return Number(condition.parameterIndex) < condition.threshold;
        case ConditionTest::Equals:
            return value.integer == int(condition.threshold);
        case ConditionTest::NotEquals:
            return value.integer != int(condition.threshold);
    }
    return false;
}

}  // namespace engine
