/*
 * Holds an animator's working state beside its shared controller: one playback per layer and one
 * value per parameter, both rebuilt from the controller's defaults by Rebind. Parameter calls go
 * through a single checked lookup by name and type, and writes raise a revision number when a
 * value changes. Play finds a state and Enter makes it current. Bad names, types and layers do not
 * throw; they warn once and leave the state alone or return a neutral value.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

// Playback and parameter values are not declared as fields, as they are rebuilt from the
// controller.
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
    // Rebinds even when given the controller it already has, so setting it again restarts states
    // and restores default values.
    controller_ = controller;
    Rebind();
}

void Animator::Rebind() {
    ++bindCount_;
    layers_.clear();
    // Any rebind satisfies a pending reset, so OnEnable does not do it a second time.
    resetWhenEnabled_ = false;
    BindValues();
    if (!controller_) return;
    // Default states are set directly, not through Enter, so this does not raise an entry count.
    for (const AnimatorLayer& layer : controller_->layers()) {
        LayerPlayback playback;
        playback.state = layer.defaultStateIndex;
        playback.weight = layer.weight;
        layers_.push_back(playback);
    }
}

// Const because a getter may have to bind first. Values stay in the order of the controller's
// parameters, so one index serves both lists. The revision goes up since any value may have
// changed.
void Animator::BindValues() const {
    ++valuesRevision_;
    values_.clear();
    valuesFor_ = controller_;
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back({parameter.defaultBool, parameter.defaultFloat, parameter.defaultInt});
    }
}

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
    // Done before joining the system, so the next advance starts from the fresh state.
    if (resetWhenEnabled_) Rebind();
    engine().Service<AnimationSystem>().Add(*this);
}

// The reset is only marked here and carried out on enabling, so states and values stay readable
// while the object is inactive.
void Animator::OnDisable() {
    engine().Service<AnimationSystem>().Remove(*this);
    // The object went inactive (not just this component): it comes back as new.
    if (!gameObject().activeInHierarchy() && !keepAnimatorStateOnDisable) resetWhenEnabled_ = true;
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // Keys stay remembered through a rebind, so a call repeated every frame logs its message once.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on \"" + gameObject().name() + "\": " + message);
}

// Returns null after a warning when the controller, the name or the type does not fit. The pointer
// leads into values_ and must not be kept across a rebind, which clears that list.
const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                                    const char* action) const {
    if (!controller_) {
        WarnOnce("", "it has no controller");
        return nullptr;
    }
    // The controller is also a declared field and can change without SetController; an index found
    // in the new controller would then not fit the old values.
    if (valuesFor_ != controller_) BindValues();
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        // Keyed by name alone, so a missing parameter warns once whichever call asks first. A
        // wrong type is keyed by name and action, so SetBool and GetBool each warn.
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
    // Without as_const this overload would call itself forever. Casting const away is sound
    // because the animator here is not const.
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(name, type, action));
}

// A value written over an equal one leaves every condition as it was (0 and -0 compare alike).
template <class T>
void Animator::Change(T& stored, T value) {
    // NaN is unequal even to itself, so writing it counts as a change each time.
    if (!(stored == value)) ++valuesRevision_;
    stored = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Bool, "SetBool")) Change(parameter->flag, value);
}

// The expected type is chosen before the lookup, so reading a trigger brings no type warning.
// Reading does not clear it. An unknown name is looked up as a bool, warns and gives false.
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
        Change(parameter->number, value);
    }
}

// A failed lookup gives 0, which the caller cannot tell from a stored 0.
float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return parameter ? parameter->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
        Change(parameter->integer, value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return parameter ? parameter->integer : 0;
}

// Triggers share the flag slot with bools, but the type check keeps SetBool off them. Setting one
// that is already set leaves the revision alone, so two sets in a row count as one.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        Change(parameter->flag, true);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        Change(parameter->flag, false);
    }
}

// ---------------------------------------------------------------- states and layers

bool Animator::ValidLayer(int layer, const char* action) const {
    if (layer >= 0 && layer < layerCount()) return true;
    // Keyed by action and layer, so a bad layer 3 warns separately for Play and for
    // GetLayerWeight.
    WarnOnce(
        std::string(action) + "/layer" + std::to_string(layer),
        std::string(action) + ": no layer " + std::to_string(layer) + (controller_ ? "" : " (it has no controller)"));
    return false;
}

// Checks nothing: the caller must pass a valid layer and state, and a time in seconds. The entry
// count rises even when the state is already current, so a restart still counts as an entry.
void Animator::Enter(int layer, int state, double time) {
    LayerPlayback& playback = layers_[layer];
    playback.state = state;
    playback.time = time;
    playback.entered = true;
    ++playback.entryCount;
}

// Layer -1 searches from layer 0 upward and stops at the first layer that has the state, leaving
// the others as they are.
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
        // Turns a share of the state's length into seconds: 0.5 of a 2-second state starts at 1.
        // Negative shares count as 0, while 1.5 is kept and gives 3.
        Enter(index, state, double(std::max(0.0f, normalizedTime)) * definition.states[state].length);
        return;
    }
    WarnOnce("Play/" + std::string(stateName), "Play: no state named \"" + std::string(stateName) + "\"" +
                                                   (layer == -1 ? "" : " in layer " + std::to_string(layer)));
}

// For a bad layer the caller gets a default-constructed info, not an error.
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
    // The reverse of the conversion in Play, and not clamped here: 1 second into a 2-second state
    // reads 0.5.
    info.normalizedTime = float(layers_[layer].time / state.length);
    return info;
}

std::string Animator::GetLayerName(int layer) const {
    return ValidLayer(layer, "GetLayerName") ? controller_->layers()[layer].name : std::string();
}

// Gives -1 without a warning when there is no controller. Passing that on to Play would mean a
// search of all layers, so check it first.
int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer, "GetLayerWeight") ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The weight changes in this animator's playback only, not in the controller, so a rebind
    // brings the controller's weight back.
    if (ValidLayer(layer, "SetLayerWeight")) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine
