/*
 * Binds, checks, fires, loads, clones and saves the calls a control makes. ForComponent and
 * ForObject check a call when it is bound; loading applies the same rules first, so that an error
 * names the key at fault, then binds through the same two functions. Binding checks names and
 * argument counts, and for SetActive the kind of a fixed argument; the kinds a component's
 * operation takes are tested only when the call fires. A null invocation marks the object's own
 * SetActive, and InvokeOne picks its path by that.
 */
#include "platform/ui/BoundCalls.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine::bound_calls {
namespace {

using nlohmann::json;

constexpr const char* kObjectType = "GameObject";
constexpr const char* kSetActive = "SetActive";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Plural(int count, const char* word) { return std::to_string(count) + " " + word + (count == 1 ? "" : "s"); }

// Empty when the arguments fit; otherwise why not.
std::string ArgumentProblem(const std::string& typeName, std::string_view operation, int parameterCount,
                            const json& arguments, bool passesValue) {
    const std::string name = typeName + "." + std::string(operation);
    // The control passes exactly one value, so only an operation with one parameter fits, and the
    // fixed arguments are not looked at.
    if (passesValue) {
        if (parameterCount == 1) return {};
        return name + " takes " + Plural(parameterCount, "argument") + "; \"value\" passes one";
    }
    if (!arguments.is_array()) return "expected a list of arguments, or \"value\" for the control's new value";
    if (int(arguments.size()) == parameterCount) return {};
    return name + " takes " + Plural(parameterCount, "argument") + ", " + std::to_string(arguments.size()) + " given";
}

std::string SetActiveProblem(const json& arguments, bool passesValue) {
    std::string problem = ArgumentProblem(kObjectType, kSetActive, 1, arguments, passesValue);
    // The count check comes first: an empty problem proves a list of one element, so arguments[0]
    // can be read. A passed value has no kind yet; InvokeOne checks it when the call fires.
    if (problem.empty() && !passesValue && !arguments[0].is_boolean()) problem = "SetActive takes true or false";
    return problem;
}

void Require(const std::string& problem) {
    if (!problem.empty()) throw std::invalid_argument(problem);
}

void Report(const BoundCall& call, const std::string& reason) {
    const GameObject* object = call.object.get();
    Debug::LogError("control call " + call.typeName + "." + call.operation + " on " +
                    Quoted(object ? object->name() : "?") + ": " + reason);
}

void InvokeOne(const BoundCall& call, const json* value) {
    // The fired value replaces the stored arguments as a list of one: 0.5 becomes [0.5]. When no
    // value comes with the firing, the stored arguments are used, even for a call that passes one.
    const json arguments = call.passesValue && value ? json::array({*value}) : call.arguments;
    if (call.invocation) {
        Component* target = call.component.get();
        if (!target) return;
        // Only std::invalid_argument becomes a report. Any other exception leaves InvokeAll, and
        // the later calls of this firing do not run.
        try {
            call.invocation->call(*target, arguments);
        } catch (const std::invalid_argument& error) {
            Report(call, error.what());
        }
        return;
    }
    GameObject* target = call.object.get();
    if (!target) return;
    // Needed despite the checks at binding, since the kind of a passed value is known only now:
    // 0.5 is reported here, while true goes on to SetActive.
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_boolean()) {
        Report(call, "SetActive takes true or false");
        return;
    }
    target->SetActive(arguments[0].get<bool>());
}

}  // namespace

BoundCall ForComponent(Component& target, std::string_view operation, json arguments, bool passesValue) {
    const TypeInfo& type = target.type();
    const TypeInfo::InvocationInfo* invocation = type.FindInvocation(operation);
    if (!invocation) throw std::invalid_argument(type.shortName() + " has no operation " + Quoted(operation));
    Require(ArgumentProblem(type.shortName(), operation, invocation->parameterCount, arguments, passesValue));
    // The call keeps this invocation pointer for every later firing, so the type's data must
    // outlive the call.
    return {target.gameObject(),  target,      type.shortName(), std::string(operation),
            std::move(arguments), passesValue, invocation};
}

BoundCall ForObject(GameObject& target, std::string_view operation, json arguments, bool passesValue) {
    if (operation != kSetActive) throw std::invalid_argument("an object's own call can only be \"SetActive\"");
    Require(SetActiveProblem(arguments, passesValue));
    return {target, {}, kObjectType, kSetActive, std::move(arguments), passesValue, nullptr};
}

void InvokeAll(const std::vector<BoundCall>& calls, const json* value) {
    // A call may rebind the control; this firing runs the calls it started with.
    const std::vector<BoundCall> firing = calls;
    for (const BoundCall& call : firing) InvokeOne(call, value);
}

namespace {

const json& Member(const json& entry, const char* key, LoadContext& context) {
    auto found = entry.find(key);
    // Relies on Fail not returning: past the end there is no value to dereference.
    if (found == entry.end()) context.Fail("a call needs \"target\", \"type\" and \"call\"");
    return *found;
}

std::string LoadString(const json& value, LoadContext& context) {
    if (!value.is_string() || value.get<std::string>().empty()) context.Fail("expected a name");
    return value.get<std::string>();
}

BoundCall LoadOne(const json& entry, LoadContext& context, bool controlHasValue) {
    const char* expected = "expected a call {\"target\": ..., \"type\": ..., \"call\": ..., \"args\": [...]}";
    if (!entry.is_object()) context.Fail(expected);
    for (const auto& [key, value] : entry.items()) {
        if (key == "target" || key == "type" || key == "call" || key == "args") continue;
        LoadContext::Scope at(context, key);
        context.Fail("unknown key (a call has target, type, call, args)");
    }
    const json& targetReference = Member(entry, "target", context);
    const json& typeValue = Member(entry, "type", context);
    const json& callValue = Member(entry, "call", context);

    const TypeInfo* type = nullptr;
    std::string typeName;
    {
        LoadContext::Scope at(context, "type");
        typeName = LoadString(typeValue, context);
        if (typeName != kObjectType) {
            type = TypeInfo::FindByName(typeName);
            if (!type) context.Fail("unknown component type " + Quoted(typeName));
            if (!type->IsA(Component::StaticType())) context.Fail(type->fullName() + " is not a component type");
            typeName = type->shortName();
        }
    }
    std::string operation;
    // One is the count for SetActive; a component's operation overwrites it below. So a GameObject
    // entry without args fails with "GameObject.SetActive takes 1 argument, 0 given", while an
    // operation without parameters may leave args out.
    int parameterCount = 1;
    {
        LoadContext::Scope at(context, "call");
        operation = LoadString(callValue, context);
        if (!type && operation != kSetActive) context.Fail("an object's own call can only be \"SetActive\"");
        if (type) {
            const TypeInfo::InvocationInfo* invocation = type->FindInvocation(operation);
            if (!invocation) context.Fail(typeName + " has no operation " + Quoted(operation));
            parameterCount = invocation->parameterCount;
        }
    }
    json arguments = json::array();
    bool passesValue = false;
    if (auto found = entry.find("args"); found != entry.end()) {
        LoadContext::Scope at(context, "args");
        // Only the bare string stands for the control's value; ["value"] is a list with one fixed
        // text argument.
        passesValue = *found == "value";
        if (passesValue && !controlHasValue) context.Fail("\"value\" passes the control's value, but it has none");
        if (!passesValue) arguments = *found;
        const std::string problem = type ? ArgumentProblem(typeName, operation, parameterCount, arguments, passesValue)
                                         : SetActiveProblem(arguments, passesValue);
        if (!problem.empty()) context.Fail(problem);
    } else if (parameterCount != 0) {
        LoadContext::Scope at(context, "args");
        context.Fail(typeName + "." + operation + " takes " + Plural(parameterCount, "argument") + ", 0 given");
    }

    LoadContext::Scope at(context, "target");
    // ForComponent looks the operation up again on the component's own type, so the call stores
    // that type's invocation and not the one found for the named type.
    try {
        if (!type) return ForObject(*context.ResolveObject(targetReference), operation, arguments, passesValue);
        return ForComponent(*context.ResolveComponent(targetReference, *type), operation, arguments, passesValue);
    } catch (const std::invalid_argument& error) {
        context.Fail(error.what());  // a subtype on the target declares the operation differently
    }
}

}  // namespace

void Load(const json& value, std::vector<BoundCall>& target, LoadContext& context, bool controlHasValue) {
    if (!value.is_array()) context.Fail("expected a list of calls [{\"target\": ..., \"type\": ..., \"call\": ...}]");
    // Built aside, so a failing entry leaves the target's earlier calls in place; on success the
    // new list replaces them and is not added to them.
    std::vector<BoundCall> loaded;
    loaded.reserve(value.size());
    for (size_t index = 0; index < value.size(); ++index) {
        LoadContext::Scope at(context, "[" + std::to_string(index) + "]");
        loaded.push_back(LoadOne(value[index], context, controlHasValue));
    }
    target = std::move(loaded);
}

void Copy(const std::vector<BoundCall>& source, std::vector<BoundCall>& target, const CloneMap& map) {
    // Copying first leaves the source untouched and also works when both lists are the same one.
    // Names, arguments and the invocation carry over; only the two references are mapped. An
    // object's own call has an empty component, so MapComponent must accept an empty handle.
    std::vector<BoundCall> copied = source;
    for (BoundCall& call : copied) {
        call.object = Ref<GameObject>::FromHandle(map.MapObject(call.object.handle()));
        call.component = Ref<Component>::FromHandle(map.MapComponent(call.component.handle()));
    }
    target = std::move(copied);
}

// Writes the keys LoadOne reads. Args are written even when empty: [] loads again for an operation
// without parameters, because its count of 0 matches.
json Save(const std::vector<BoundCall>& calls) {
    json saved = json::array();
    for (const BoundCall& call : calls) {
        const GameObject* target = call.object.get();
        saved.push_back({{"target", target ? json(target->path()) : json()},
                         {"type", call.typeName},
                         {"call", call.operation},
                         {"args", call.passesValue ? json("value") : call.arguments}});
    }
    return saved;
}

}  // namespace engine::bound_calls
