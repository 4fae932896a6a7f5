#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/DataAsset.h"

namespace engine {

template <class T>
class RecordBuilder;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

// A named value transitions test; animators start with its default.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
};

// What a condition asks of its parameter: a bool is true or false, a float or int is above or
// below a threshold, an int equals (or not) a value, a trigger is set.
enum class ConditionTest { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, TriggerSet };

struct AnimatorCondition {
    std::string parameter;
    ConditionTest test = ConditionTest::TriggerSet;
    float threshold = 0;
    int parameterIndex = -1;  // into the controller's parameters; -1 while unknown
};

// A call, by operation name, to the components of the animator's object at `time` seconds
// into the state. An argument (number, bool or string) picks operations taking one parameter.
struct ClipEvent {
    float time = 0;
    std::string operation;
    nlohmann::json argument;  // null: the operation takes no parameter
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<ClipEvent> events;  // in time order once loaded
    static void DeclareFields(RecordBuilder<AnimatorState>& record);
};

// Switches a layer at once (no blending) to `to` when every condition holds and, with an exit
// time, the current state's normalized time has reached it.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "*";

    std::string from;  // a state of the layer, or "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = std::numeric_limits<float>::quiet_NaN();  // normalized; NaN: none
    bool canTransitionToSelf = false;                          // for "*" transitions
    int fromState = -1;                                        // -1: any state
    int toState = -1;

    bool hasExitTime() const { return !std::isnan(exitTime); }
    static void DeclareFields(RecordBuilder<AnimatorTransition>& record);
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultStateIndex = 0;
    // The transitions that may leave a state, in the order they are tried: those from any state
    // (but not back to itself unless they allow it), then its own, each in file order.
    struct Exits {
        std::vector<int> transitions;
        bool waitForTime = false;  // one of them has an exit time
    };
    std::vector<Exits> transitionsFrom;  // by state

    int FindState(std::string_view stateName) const;
    // Fills transitionsFrom once the transitions know their states.
    void IndexTransitions();
    static void DeclareFields(RecordBuilder<AnimatorLayer>& record);
};

// The states, transitions, clip events and parameters an Animator plays: a data asset, loaded by
// name from a resource file (docs/animation-format.md) and shared by every animator using it.
// Every state and parameter a transition names is checked when the file loads.
class AnimatorController : public DataAsset {
    ENGINE_TYPE(AnimatorController, DataAsset)
public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    // A controller from the "fields" object of a controller file; a problem throws a SceneError
    // that names `fileName` and the place.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& fields, const std::string& fileName);

private:
    friend struct AnimatorControllerFields;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    bool parametersLoaded_ = false;
    bool layersLoaded_ = false;
};

}  // namespace engine
