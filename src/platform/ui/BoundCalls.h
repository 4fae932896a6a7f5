#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace engine {

// One operation a control calls when it fires: an operation of a component (TypeBuilder's
// Operation), or an object's own "SetActive", with fixed arguments or with the control's new
// value as the one argument.
struct BoundCall {
    Ref<GameObject> object;
    Ref<Component> component;  // empty for the object's own operation
    std::string typeName;      // for messages: "GameHandler", or "GameObject"
    std::string operation;
    nlohmann::json arguments = nlohmann::json::array();
    bool passesValue = false;
    const TypeInfo::InvocationInfo* invocation = nullptr;  // null for the object's own operation
};

namespace bound_calls {
// Throws std::invalid_argument when `operation` is not one of the target's, or the arguments
// do not fit its parameter count.
BoundCall ForComponent(Component& target, std::string_view operation, nlohmann::json arguments, bool passesValue);
BoundCall ForObject(GameObject& target, std::string_view operation, nlohmann::json arguments, bool passesValue);
// Calls that fail on their arguments' kinds are reported on the debug console, and the rest
// still run. A target that has been destroyed is skipped.
void InvokeAll(const std::vector<BoundCall>& calls, const nlohmann::json* value);
void Load(const nlohmann::json& value, std::vector<BoundCall>& target, LoadContext& context, bool controlHasValue);
void Copy(const std::vector<BoundCall>& source, std::vector<BoundCall>& target, const CloneMap& map);
// As a scene file binds them, with the target's path (null once it is gone).
nlohmann::json Save(const std::vector<BoundCall>& calls);
}  // namespace bound_calls

// The operations a control calls when it fires (a button's click, a slider's new value, a
// joystick's touch), in order. Bound in scene files by target, type and name:
//   "onClick": [{"target": "Canvas/Game", "type": "GameHandler", "call": "Started"},
//               {"target": "Shop", "type": "Characters", "call": "CheckProps", "args": [3]},
//               {"target": "Canvas/Panel", "type": "GameObject", "call": "SetActive", "args": [true]}]
// A control with a value (BoundCalls<bool>, BoundCalls<float>) can pass it: "args": "value".
// Copies made by Instantiate call their own copy wherever the template's calls pointed inside it.
template <class... Value>
class BoundCalls {
    static_assert(sizeof...(Value) <= 1, "a control passes at most one value");

public:
    static constexpr bool kHasValue = sizeof...(Value) == 1;

    void Invoke(const Value&... value) const {
        if constexpr (kHasValue) {
            const nlohmann::json passed(value...);
            bound_calls::InvokeAll(calls_, &passed);
        } else {
            bound_calls::InvokeAll(calls_, nullptr);
        }
    }

    // Throws std::invalid_argument as bound_calls::ForComponent.
    void Add(Component& target, std::string_view operation, nlohmann::json arguments = nlohmann::json::array()) {
        calls_.push_back(bound_calls::ForComponent(target, operation, std::move(arguments), false));
    }
    void AddPassingValue(Component& target, std::string_view operation) requires kHasValue {
        calls_.push_back(bound_calls::ForComponent(target, operation, nlohmann::json::array(), true));
    }
    void AddSetActive(GameObject& target, bool active) {
        calls_.push_back(bound_calls::ForObject(target, "SetActive", nlohmann::json::array({active}), false));
    }
    void Clear() { calls_.clear(); }
    size_t size() const { return calls_.size(); }
    const std::vector<BoundCall>& calls() const { return calls_; }

private:
    friend struct FieldCodec<BoundCalls>;
    std::vector<BoundCall> calls_;
};

template <class... Value>
struct FieldCodec<BoundCalls<Value...>, void> {
    static const char* Name() { return "bound calls"; }
    static void Load(const nlohmann::json& value, BoundCalls<Value...>& target, LoadContext& context) {
        bound_calls::Load(value, target.calls_, context, BoundCalls<Value...>::kHasValue);
    }
    static nlohmann::json Save(const BoundCalls<Value...>& value) { return bound_calls::Save(value.calls_); }
    static void Copy(const BoundCalls<Value...>& source, BoundCalls<Value...>& target, const CloneMap& map) {
        bound_calls::Copy(source.calls_, target.calls_, map);
    }
};

}  // namespace engine
