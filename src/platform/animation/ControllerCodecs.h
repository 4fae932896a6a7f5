/*
 * Each codec here takes one JSON object, refuses keys it does not know, then reads the known ones
 * into the target through LoadKey, which passes the value to the FieldCodec of the member's own
 * type. LoadKey skips absent keys, so whatever must be present is checked separately, either by
 * looking for the key or by testing the loaded member for emptiness. Problems go to the
 * LoadContext, with a Scope opened on a key while that key is being dealt with.
 */
#pragma once
// How the parts of a controller file that are not plain records are read: parameters (whose
// default depends on their type), conditions (whose test is the key present) and clip events
// (whose argument may be of any simple kind). Only the controller's loader includes this.
#include <initializer_list>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, "bool", "float", "int", "trigger");

namespace engine {

namespace controller_codecs {

// Goes through the keys present rather than the known ones, so a misspelling such as "defualt" is
// reported instead of quietly leaving its member at the initial value.
inline void RefuseOtherKeys(const nlohmann::json& value, std::initializer_list<const char*> known,
                            LoadContext& context) {
    for (const auto& [key, unused] : value.items()) {
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || key == name;
        if (!isKnown) {
            // The scope is opened before Fail so that the complaint is made under the stray key,
            // not under the object holding it.
            LoadContext::Scope scope(context, key);
            context.Fail("no such field");
        }
    }
}

// An absent key returns without touching the target, so the value the target came with serves as
// the default.
template <class T>
void LoadKey(const nlohmann::json& value, const char* key, T& target, LoadContext& context) {
    auto found = value.find(key);
    if (found == value.end()) return;
    LoadContext::Scope scope(context, key);
    FieldCodec<T>::Load(*found, target, context);
}

// Testing the loaded name instead of the key catches both a missing "name" and an empty one, as
// long as the target's name started out empty.
inline void RequireName(const std::string& name, const char* what, LoadContext& context) {
    if (name.empty()) context.Fail(std::string(what) + " needs a non-empty \"name\"");
}

}  // namespace controller_codecs

template <>
struct FieldCodec<AnimatorParameter> : PlainFieldCodec<AnimatorParameter> {
    static const char* Name() { return "animator parameter"; }
    static void Load(const nlohmann::json& value, AnimatorParameter& target, LoadContext& context) {
        using namespace controller_codecs;
        if (!value.is_object())
            context.Fail(R"(expected {"name": ..., "type": "bool|float|int|trigger", "default": ...})");
        RefuseOtherKeys(value, {"name", "type", "default"}, context);
        LoadKey(value, "name", target.name, context);
        RequireName(target.name, "a parameter", context);
        // Presence is tested on the JSON because an enum member holds some value either way, so
        // after loading a missing type could not be told from a given one.
        if (!value.contains("type"))
            context.Fail("a parameter needs a \"type\": \"bool\", \"float\", \"int\" or \"trigger\"");
        // The type has to be read before "default", since it picks the member that the default
        // goes into. With "type": "float" and "default": 1.5, defaultFloat becomes 1.5 while
        // defaultBool and defaultInt keep their values.
        LoadKey(value, "type", target.type, context);
        switch (target.type) {
            case AnimatorParameterType::Bool:
                LoadKey(value, "default", target.defaultBool, context);
                break;
            case AnimatorParameterType::Float:
                LoadKey(value, "default", target.defaultFloat, context);
                break;
            case AnimatorParameterType::Int:
                LoadKey(value, "default", target.defaultInt, context);
                break;
            case AnimatorParameterType::Trigger:
                // Presence alone is refused, so even "default": false fails for a trigger.
                if (value.contains("default")) {
                    LoadContext::Scope scope(context, "default");
                    context.Fail("a trigger starts unset and has no default");
                }
                break;
        }
    }
};

template <>
struct FieldCodec<AnimatorCondition> : PlainFieldCodec<AnimatorCondition> {
    static const char* Name() { return "condition"; }
    static void Load(const nlohmann::json& value, AnimatorCondition& target, LoadContext& context) {
        using namespace controller_codecs;
        if (!value.is_object()) context.Fail(R"(expected {"parameter": name} and at most one test)");
        RefuseOtherKeys(value, {"parameter", "is", "greater", "less", "equals", "notEquals"}, context);
        LoadKey(value, "parameter", target.parameter, context);
        if (target.parameter.empty()) context.Fail("a condition needs a \"parameter\"");
        // Unknown keys are already refused and "parameter" is there, so a size of 2 means exactly
        // one test. {"parameter": "speed", "greater": 1, "less": 5} has size 3 and fails; a range
        // takes two conditions.
        if (value.size() > 2) context.Fail("a condition has one test: is, greater, less, equals or notEquals");
        // This stands when only "parameter" is given. Otherwise the one test key present
        // overwrites it below, so the order of those checks does not matter.
        target.test = ConditionTest::TriggerSet;
        if (value.contains("is")) {
            bool wanted = true;
            LoadKey(value, "is", wanted, context);
            // The wanted value is folded into the test itself: "is": false becomes IsFalse, and
            // the threshold is left alone.
            target.test = wanted ? ConditionTest::IsTrue : ConditionTest::IsFalse;
        }
        LoadTest(value, "greater", ConditionTest::Greater, target, context);
        LoadTest(value, "less", ConditionTest::Less, target, context);
        LoadWholeTest(value, "equals", ConditionTest::Equals, target, context);
        LoadWholeTest(value, "notEquals", ConditionTest::NotEquals, target, context);
    }

private:
    static void LoadTest(const nlohmann::json& value, const char* key, ConditionTest test, AnimatorCondition& target,
                         LoadContext& context) {
        if (!value.contains(key)) return;
        controller_codecs::LoadKey(value, key, target.threshold, context);
        target.test = test;
    }
    // Reads through the int codec and then stores the number in the same float threshold that the
    // other tests use. A float holds whole numbers exactly up to 16777216 in magnitude.
    static void LoadWholeTest(const nlohmann::json& value, const char* key, ConditionTest test,
                              AnimatorCondition& target, LoadContext& context) {
        if (!value.contains(key)) return;
        int number = 0;
        controller_codecs::LoadKey(value, key, number, context);
        target.threshold = float(number);
        target.test = test;
    }
};

template <>
struct FieldCodec<ClipEvent> : PlainFieldCodec<ClipEvent> {
    static const char* Name() { return "clip event"; }
    static void Load(const nlohmann::json& value, ClipEvent& target, LoadContext& context) {
        using namespace controller_codecs;
        if (!value.is_object()) context.Fail(R"(expected {"time": seconds, "operation": name})");
        RefuseOtherKeys(value, {"time", "operation", "argument"}, context);
        // A time of 0 is a legitimate value, so only the key's presence can show that it was left
        // out.
        if (!value.contains("time")) context.Fail("a clip event needs a \"time\" in seconds");
        LoadKey(value, "time", target.time, context);
        LoadKey(value, "operation", target.operation, context);
        if (target.operation.empty()) context.Fail("a clip event needs an \"operation\" to call");
        if (auto argument = value.find("argument"); argument != value.end()) {
            LoadContext::Scope scope(context, "argument");
            // The argument is optional, but a key that is present must hold a simple value: null,
            // arrays and objects are all refused.
            if (!argument->is_number() && !argument->is_boolean() && !argument->is_string()) {
                context.Fail("expected a number, true or false, or a string");
            }
            target.argument = *argument;
        }
    }
};

}  // namespace engine
