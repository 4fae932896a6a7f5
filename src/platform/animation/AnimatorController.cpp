/*
 * Turns the JSON of an animation controller into checked data that playback can address by index.
 * Loading the layers checks a layer's states first, then resolves its transitions' state names and
 * lists the exits of each state. Conditions need both layers and parameters, so two flags on the
 * controller tell the later loader to resolve them. The checks report through the LoadContext and
 * rely on Fail not returning, since the code after it uses the value just checked. The type
 * description ties both loaders to their field names, and FromJson runs them for one file.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/animation/ControllerCodecs.h"
#include "platform/scene/SceneReader.h"

namespace engine {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Changes the state as well as checking it: on return its events are in time order, which playback
// takes for granted.
void CheckState(AnimatorState& state, LoadContext& context) {
    controller_codecs::RequireName(state.name, "a state", context);
    if (state.name == AnimatorTransition::kAnyState) context.Fail("\"*\" stands for any state and cannot name one");
    // The negated comparison also refuses NaN, while infinity passes it and needs isfinite.
    // Playback divides by the length, both for normalized time and for counting the passes of a
    // loop, so 0 must not get through.
    if (!(state.length > 0) || !std::isfinite(state.length)) {
        LoadContext::Scope scope(context, "length");
        context.Fail("a state's length must be a number of seconds above 0");
    }
    // Speed 0 is legal and holds the state at its current time. A negative speed would put the end
    // of a playback step before its start, and the window in which events fall due would be empty.
    if (!(state.speed >= 0) || !std::isfinite(state.speed)) {
        LoadContext::Scope scope(context, "speed");
        context.Fail("a state's speed must be 0 or more");
    }
    // Both ends are allowed: a length of 2 accepts events at 0 and 2 but not at 2.1. In a looping
    // state those two fall due together, as the end of one pass is the start of the next. This
    // runs before the sort so that the index in the message is the one in the file.
    for (size_t index = 0; index < state.events.size(); ++index) {
        const float time = state.events[index].time;
        if (!(time >= 0 && time <= state.length)) {
            LoadContext::Scope inEvents(context, "events");
            LoadContext::Scope inEvent(context, "[" + std::to_string(index) + "]");
            context.Fail(fmt::format("the event's time lies outside the state (0 to {} s)", state.length));
        }
    }
    // Playback sends due events in list order without sorting them, and stability keeps events
    // that share a time in file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// Looks the name up under the scope of `key`, so that a failure points at the field holding the
// bad name and not just at its transition or layer.
int StateIndexOrFail(const AnimatorLayer& layer, const std::string& name, const char* key, LoadContext& context) {
    LoadContext::Scope scope(context, key);
    const int index = layer.FindState(name);
    if (index < 0) context.Fail("no state named " + Quoted(name) + " in layer " + Quoted(layer.name));
    return index;
}

// Replaces state names by indices, so the layer's states must already be loaded and checked. A
// fromState of -1 can only mean any state here: an unknown name fails instead of yielding -1, and
// CheckState refuses a state called "*".
void CheckTransition(const AnimatorLayer& layer, AnimatorTransition& transition, LoadContext& context) {
    if (transition.from.empty()) context.Fail("a transition needs \"from\": a state name, or \"*\" for any state");
    transition.fromState = transition.from == AnimatorTransition::kAnyState
                               ? -1
                               : StateIndexOrFail(layer, transition.from, "from", context);
    if (transition.to.empty()) context.Fail("a transition needs \"to\": a state name");
    transition.toState = StateIndexOrFail(layer, transition.to, "to", context);
    // NaN stands for no exit time and is skipped by hasExitTime. Values above 1 are fine because
    // playback does not wrap normalized time: 2.5 on a state of length 2 is reached 5 seconds into
    // it.
    if (transition.hasExitTime() && !(transition.exitTime >= 0)) {
        LoadContext::Scope scope(context, "exitTime");
        context.Fail("an exit time is a normalized time, 0 or more");
    }
    // Holds returns true once it finds nothing left to test, so such a transition would be taken
    // as soon as it was tried.
    if (transition.conditions.empty() && !transition.hasExitTime()) {
        context.Fail("a transition needs conditions or an exit time, or it would fire every frame");
    }
}

// The order matters: states come first because the default state and the transitions refer to them
// by name, and the exits are indexed last because they are built from the resolved transitions.
void CheckLayer(AnimatorLayer& layer, LoadContext& context) {
    controller_codecs::RequireName(layer.name, "a layer", context);
    if (!(layer.weight >= 0 && layer.weight <= 1)) {
        LoadContext::Scope scope(context, "weight");
        context.Fail("a layer's weight lies between 0 and 1");
    }
    if (layer.states.empty()) context.Fail("a layer needs at least one state");
    std::set<std::string, std::less<>> names;
    for (size_t index = 0; index < layer.states.size(); ++index) {
        LoadContext::Scope inStates(context, "states");
        LoadContext::Scope inState(context, "[" + std::to_string(index) + "]");
        CheckState(layer.states[index], context);
        // FindState returns the first match, so a second state of the same name could never be
        // reached by name.
        if (!names.insert(layer.states[index].name).second) {
            context.Fail("a second state named " + Quoted(layer.states[index].name) + " in the layer");
        }
    }
    // Index 0 is valid for an empty name because a layer without states has already failed above.
    layer.defaultStateIndex =
        layer.defaultState.empty() ? 0 : StateIndexOrFail(layer, layer.defaultState, "defaultState", context);
    for (size_t index = 0; index < layer.transitions.size(); ++index) {
        LoadContext::Scope inTransitions(context, "transitions");
        LoadContext::Scope inTransition(context, "[" + std::to_string(index) + "]");
        CheckTransition(layer, layer.transitions[index], context);
    }
    layer.IndexTransitions();
}

// Pairs each parameter type with the tests playback can evaluate for it. Equals and NotEquals
// compare the integer value, which a float parameter does not use. TriggerSet is refused for a
// bool although both live in the same flag, because taking a transition clears the flag of its
// TriggerSet conditions.
bool TestFits(ConditionTest test, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return test == ConditionTest::IsTrue || test == ConditionTest::IsFalse;
        case AnimatorParameterType::Float:
            return test == ConditionTest::Greater || test == ConditionTest::Less;
        case AnimatorParameterType::Int:
            return test == ConditionTest::Greater || test == ConditionTest::Less || test == ConditionTest::Equals ||
                   test == ConditionTest::NotEquals;
        case AnimatorParameterType::Trigger:
            return test == ConditionTest::TriggerSet;
    }
    return false;
}

// The wording mirrors TestFits; a test allowed or dropped there has to be changed here too.
const char* TestsFor(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "a bool is tested with \"is\": true or false";
        case AnimatorParameterType::Float:
            return "a float is tested with \"greater\" or \"less\"";
        case AnimatorParameterType::Int:
            return "an int is tested with \"greater\", \"less\", \"equals\" or \"notEquals\"";
        case AnimatorParameterType::Trigger:
            return "a trigger is tested by naming it alone";
    }
    return "";
}

}  // namespace

// Reads the two fields and checks what each refers to in the other. Whichever of the two is read
// second checks the conditions, so the order of the keys in the file does not matter.
struct AnimatorControllerFields {
    static void LoadParameters(AnimatorController& controller, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<std::vector<AnimatorParameter>>::Load(value, controller.parameters_, context);
        std::set<std::string, std::less<>> names;
        for (size_t index = 0; index < controller.parameters_.size(); ++index) {
            // FindParameter stops at the first match, so conditions could never refer to the
            // second one.
            if (!names.insert(controller.parameters_[index].name).second) {
                LoadContext::Scope scope(context, "[" + std::to_string(index) + "]");
                context.Fail("a second parameter named " + Quoted(controller.parameters_[index].name));
            }
        }
        controller.parametersLoaded_ = true;
        if (controller.layersLoaded_) ResolveConditions(controller, context);
    }

    // State names are resolved within each layer and need nothing from the parameters; only the
    // conditions may have to wait for LoadParameters.
    static void LoadLayers(AnimatorController& controller, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<std::vector<AnimatorLayer>>::Load(value, controller.layers_, context);
        if (controller.layers_.empty()) context.Fail("a controller needs at least one layer");
        std::set<std::string, std::less<>> names;
        for (size_t index = 0; index < controller.layers_.size(); ++index) {
            LoadContext::Scope scope(context, "[" + std::to_string(index) + "]");
            CheckLayer(controller.layers_[index], context);
            if (!names.insert(controller.layers_[index].name).second) {
                context.Fail("a second layer named " + Quoted(controller.layers_[index].name));
            }
        }
        controller.layersLoaded_ = true;
        if (controller.parametersLoaded_) ResolveConditions(controller, context);
    }

    static void ResolveConditions(AnimatorController& controller, LoadContext& context) {
        for (size_t l = 0; l < controller.layers_.size(); ++l) {
            auto& transitions = controller.layers_[l].transitions;
            for (size_t t = 0; t < transitions.size(); ++t) {
                auto& conditions = transitions[t].conditions;
                for (size_t c = 0; c < conditions.size(); ++c) {
                    // The whole path is spelled out because this can run while either field is
                    // loading, so the context's own place may be the parameters rather than the
                    // layers. A message starts, for example, with
                    // "layers[0].transitions[2].conditions[1]: ".
                    const std::string place = "layers[" + std::to_string(l) + "].transitions[" + std::to_string(t) +
                                              "].conditions[" + std::to_string(c) + "]: ";
                    ResolveCondition(controller, conditions[c], place, context);
                }
            }
        }
    }

    // Stores the parameter's position, which playback uses both for the declared parameters and
    // for the animator's own values. The order of the parameters must therefore stay as it is once
    // conditions are resolved.
    static void ResolveCondition(const AnimatorController& controller, AnimatorCondition& condition,
                                 const std::string& place, LoadContext& context) {
        condition.parameterIndex = controller.FindParameter(condition.parameter);
        if (condition.parameterIndex < 0) context.Fail(place + "no parameter named " + Quoted(condition.parameter));
        const AnimatorParameterType type = controller.parameters_[condition.parameterIndex].type;
        if (!TestFits(condition.test, type)) context.Fail(place + Quoted(condition.parameter) + ": " + TestsFor(type));
    }

    using Loader = void (*)(AnimatorController&, const nlohmann::json&, LoadContext&);
    static FieldInfo Field(const char* name, const char* typeName, Loader load) {
        FieldInfo field;
        field.name = name;
        field.typeName = typeName;
        field.load = [load](Reflected& owner, const nlohmann::json& value, LoadContext& context) {
            load(static_cast<AnimatorController&>(owner), value, context);
        };
        // Either field copies both lists, since the indices in the conditions are only meaningful
        // with the parameters they were resolved against. The lists hold plain values and indices,
        // not pointers to other objects, so the clone map is not needed.
        field.copy = [](const Reflected& source, Reflected& target, const CloneMap&) {
            auto& from = static_cast<const AnimatorController&>(source);
            auto& to = static_cast<AnimatorController&>(target);
            to.parameters_ = from.parameters_;
            to.layers_ = from.layers_;
        };
        return field;
    }
};

// The checks above repeat some of these keys in their scopes, so a renamed key must be changed
// there as well.
void AnimatorState::DeclareFields(RecordBuilder<AnimatorState>& record) {
    record.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("speed", &AnimatorState::speed)
        .Field("loop", &AnimatorState::loop)
        .Field("events", &AnimatorState::events);
}

// The fromState and toState members are left out because CheckTransition derives them from the
// names.
void AnimatorTransition::DeclareFields(RecordBuilder<AnimatorTransition>& record) {
    record.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

// The defaultStateIndex and transitionsFrom members are not read from the file; CheckLayer
// computes them.
void AnimatorLayer::DeclareFields(RecordBuilder<AnimatorLayer>& record) {
    record.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
}

// Written out rather than through ENGINE_DEFINE_TYPE: the two fields check each other, so their
// loaders need the whole controller, not one member.
const TypeInfo& AnimatorController::StaticType() {
    // The function-local static runs the lambda once, on the first call, so both fields are added
    // before a caller gets the description.
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& made = DefineType("Animations.AnimatorController", &DataAsset::StaticType(),
                                    [] { return std::unique_ptr<Reflected>(new AnimatorController()); });
        made.AddField(AnimatorControllerFields::Field("parameters", "list of animator parameters",
                                                      &AnimatorControllerFields::LoadParameters));
        made.AddField(AnimatorControllerFields::Field("layers", "list of animator layers",
                                                      &AnimatorControllerFields::LoadLayers));
        return made;
    }();
    return info;
}
// Its initializer calls StaticType during static initialization, so the type is defined without
// other code having to ask for it first. The variable itself is not read.
[[maybe_unused]] static const TypeInfo& AnimatorController_registration = AnimatorController::StaticType();

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t index = 0; index < states.size(); ++index) {
        if (states[index].name == stateName) return int(index);
    }
    return -1;
}

// With states Idle (0) and Run (1) and the transitions Run to Idle (0), "*" to Run (1) and Idle to
// Run (2), Idle gets the list 1, 2 and Run gets just 0, unless transition 1 allows a return to
// itself.
void AnimatorLayer::IndexTransitions() {
    transitionsFrom.assign(states.size(), {});
    for (size_t state = 0; state < states.size(); ++state) {
        Exits& exits = transitionsFrom[state];
        for (size_t index = 0; index < transitions.size(); ++index) {
            const AnimatorTransition& transition = transitions[index];
            if (transition.fromState != -1) continue;
            // Otherwise an any-state transition whose conditions stay true would restart its own
            // target again and again.
            if (transition.toState == int(state) && !transition.canTransitionToSelf) continue;
            exits.transitions.push_back(int(index));
        }
        for (size_t index = 0; index < transitions.size(); ++index) {
            if (transitions[index].fromState == int(state)) exits.transitions.push_back(int(index));
        }
        // Playback may skip retesting while parameters and state are unchanged only if this is
        // false, because an exit time can come due through the passing of time alone.
        for (int index : exits.transitions) exits.waitForTime |= transitions[size_t(index)].hasExitTime();
    }
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t index = 0; index < parameters_.size(); ++index) {
        if (parameters_[index].name == name) return int(index);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t index = 0; index < layers_.size(); ++index) {
        if (layers_[index].name == name) return int(index);
    }
    return -1;
}

// The controller is handed out only after all fields have loaded; if loading throws, the partly
// filled one is destroyed here.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& fields,
                                                                 const std::string& fileName) {
    auto controller = std::make_unique<AnimatorController>();
    SceneReader reader(nullptr, fileName);
    reader.LoadFields(*controller, fields, "");
    return controller;
}

}  // namespace engine
