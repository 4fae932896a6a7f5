#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct AnimatorFields {
    static void Declare(TypeBuilder<Animator>& type) {
        type.Field("controller", &Animator::controller_)
            .Field("speed", &Animator::speed)
            .Field("updateMode", &Animator::updateMode)
            .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
    }
};

ENGINE_DEFINE_TYPE(Animator, "Animator") { AnimatorFields::Declare(type); }

namespace {

// Event times are compared with this much slack, so that a frame ending a hair before an event
// (sums of 1/30 s) still sends it. Windows stay back to back, so no event is sent twice.
constexpr double kTimeSlack = 1e-6;
// A step that spans more passes of a looping state than this sends the events of the last ones.
constexpr double kMaximumPassesPerStep = 64;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// ---------------------------------------------------------------- binding and lifecycle

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    Rebind();
}

void Animator::Rebind() {
    ++bindCount_;
    layers_.clear();
    values_.clear();
    resetWhenEnabled_ = false;
    if (!controller_) return;
    for (const AnimatorLayer& layer : controller_->layers()) {
        LayerPlayback playback;
        playback.state = layer.defaultStateIndex;
        playback.weight = layer.weight;
        layers_.push_back(playback);
    }
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back({parameter.defaultBool, parameter.defaultFloat, parameter.defaultInt});
    }
}

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
    if (resetWhenEnabled_) Rebind();
    engine().Service<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    engine().Service<AnimationSystem>().Remove(*this);
    // The object went inactive (not just this component): it comes back as new.
    if (!gameObject().activeInHierarchy() && !keepAnimatorStateOnDisable) resetWhenEnabled_ = true;
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on \"" + gameObject().name() + "\": " + message);
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                                    const char* action) const {
    if (!controller_) {
        WarnOnce("", "it has no controller");
        return nullptr;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce(std::string(name), std::string(action) + ": no parameter named \"" + std::string(name) + "\"");
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters()[index].type;
    if (actual != type) {
        WarnOnce(std::string(name) + "/" + action, std::string(action) + ": \"" + std::string(name) + "\" is a " +
                                                       TypeName(actual) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &values_[index];
}

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) {
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(name, type, action));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Bool, "SetBool")) parameter->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    // A trigger reads as a bool: whether it is set.
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    const bool isTrigger = index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger;
    const ParameterValue* parameter =
        Parameter(name, isTrigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Bool, "GetBool");
    return parameter && parameter->flag;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float, "SetFloat")) {
        parameter->number = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return parameter ? parameter->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
        parameter->integer = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return parameter ? parameter->integer : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        parameter->flag = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        parameter->flag = false;
    }
}

// ---------------------------------------------------------------- states and layers

bool Animator::ValidLayer(int layer, const char* action) const {
    if (layer >= 0 && layer < layerCount()) return true;
    WarnOnce(
        std::string(action) + "/layer" + std::to_string(layer),
        std::string(action) + ": no layer " + std::to_string(layer) + (controller_ ? "" : " (it has no controller)"));
    return false;
}

void Animator::Enter(int layer, int state, double time) {
    LayerPlayback& playback = layers_[layer];
    playback.state = state;
    playback.time = time;
    playback.entered = true;
    ++playback.entryCount;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        WarnOnce("", "it has no controller");
        return;
    }
    if (layer != -1 && !ValidLayer(layer, "Play")) return;
    const int first = layer == -1 ? 0 : layer;
    const int last = layer == -1 ? layerCount() - 1 : layer;
    for (int index = first; index <= last; ++index) {
        const AnimatorLayer& definition = controller_->layers()[index];
        const int state = definition.FindState(stateName);
        if (state < 0) continue;
        Enter(index, state, double(std::max(0.0f, normalizedTime)) * definition.states[state].length);
        return;
    }
    WarnOnce("Play/" + std::string(stateName), "Play: no state named \"" + std::string(stateName) + "\"" +
                                                   (layer == -1 ? "" : " in layer " + std::to_string(layer)));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return info;
    const AnimatorLayer& definition = controller_->layers()[layer];
    const AnimatorState& state = definition.states[layers_[layer].state];
    info.layerName = definition.name;
    info.stateName = state.name;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    info.normalizedTime = float(layers_[layer].time / state.length);
    return info;
}

std::string Animator::GetLayerName(int layer) const {
    return ValidLayer(layer, "GetLayerName") ? controller_->layers()[layer].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer, "GetLayerWeight") ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (ValidLayer(layer, "SetLayerWeight")) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- playback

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
    const LayerPlayback& playback = layers_[layer];
    const AnimatorTransition* taken = nullptr;
    // Transitions from any state come first, then the current state's, each in file order.
    for (const AnimatorTransition& transition : definition.transitions) {
        if (transition.fromState != -1) continue;
        if (transition.toState == playback.state && !transition.canTransitionToSelf) continue;
        if (Holds(transition, layer)) {
            taken = &transition;
            break;
        }
    }
    for (size_t i = 0; !taken && i < definition.transitions.size(); ++i) {
        const AnimatorTransition& transition = definition.transitions[i];
        if (transition.fromState == playback.state && Holds(transition, layer)) taken = &transition;
    }
    if (!taken) return;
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

bool Animator::ConditionHolds(const AnimatorCondition& condition) {
    if (condition.parameterIndex < 0) {
        WarnOnce("condition/" + condition.parameter,
                 "a transition tests \"" + condition.parameter + "\", which the controller does not declare");
        return false;
    }
    const ParameterValue& value = values_[condition.parameterIndex];
    const bool isInt = controller_->parameters()[condition.parameterIndex].type == AnimatorParameterType::Int;
    const double number = isInt ? double(value.integer) : double(value.number);
    switch (condition.test) {
        case ConditionTest::IsTrue:
            return value.flag;
        case ConditionTest::IsFalse:
            return !value.flag;
        case ConditionTest::Greater:
            return number > condition.threshold;
        case ConditionTest::Less:
            return number < condition.threshold;
        case ConditionTest::Equals:
            return value.integer == int(condition.threshold);
        case ConditionTest::NotEquals:
            return value.integer != int(condition.threshold);
        case ConditionTest::TriggerSet:
            return value.flag;
    }
    return false;
}

}  // namespace engine
