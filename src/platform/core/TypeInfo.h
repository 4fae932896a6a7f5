#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflected.h"

namespace engine {

class Component;
class LoadContext;
class CloneMap;

// One field a type declares for scene files and template copies.
struct FieldInfo {
    std::string name;
    std::string typeName;  // for error messages: "int", "float", "Ref<Text>", ...
    std::function<void(Reflected& owner, const nlohmann::json& value, LoadContext& context)> load;
    std::function<void(const Reflected& source, Reflected& target, const CloneMap& map)> copy;
    // The value as JSON, for traces and inspection; empty for types that cannot say it.
    std::function<nlohmann::json(const Reflected& owner)> save;
};

// The per-frame hooks a component type has of its own (bits), so that the frame's walks visit
// only the components that do something in them.
enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7 };

// Whether a type's hooks, given as the member pointers its name finds, are its own or one of its
// bases' rather than the do-nothing ones of Component.
template <class FixedUpdate, class Update, class LateUpdate>
constexpr unsigned FrameHooksFrom() {
    using None = void (Component::*)();
    return (std::is_same_v<FixedUpdate, None> ? 0u : unsigned(kFixedUpdateHook)) |
           (std::is_same_v<Update, None> ? 0u : unsigned(kUpdateHook)) |
           (std::is_same_v<LateUpdate, None> ? 0u : unsigned(kLateUpdateHook));
}

// Runtime description of a component or data-asset class: its name, base, fields, named
// operations (for scheduled calls and clip events) and how to make one.
class TypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Reflected>()>;
    using Operation = std::function<void(Reflected&)>;
    // Throws std::invalid_argument when the arguments do not fit.
    using Invocation = std::function<void(Reflected&, const nlohmann::json& arguments)>;
    struct InvocationInfo {
        int parameterCount;
        Invocation call;
    };

    TypeInfo(std::string fullName, const TypeInfo* base, Factory factory);

    const std::string& fullName() const { return fullName_; }    // "ORVANE.Ads.AdManager"
    const std::string& shortName() const { return shortName_; }  // "AdManager"
    const TypeInfo* base() const { return base_; }
    int id() const { return id_; }
    bool IsA(const TypeInfo& other) const;
    bool isAbstract() const { return !factory_; }
    // FrameHook bits; every hook unless the type's definition worked them out.
    unsigned frameHooks() const { return frameHooks_; }
    void SetFrameHooks(unsigned hooks) { frameHooks_ = hooks; }
    std::unique_ptr<Reflected> Create() const;

    // Fields and operations of this type and its bases; a derived declaration hides a base one.
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;
    // Operations without parameters (scheduled calls, clip events).
    const Operation* FindOperation(std::string_view name) const;
    // Every operation by name, with or without parameters (controls, scripts).
    const InvocationInfo* FindInvocation(std::string_view name) const;

    void AddField(FieldInfo field);
    void AddOperation(std::string name, Operation operation);
    void AddInvocation(std::string name, int parameterCount, Invocation invocation);

    // Every defined type by full or short name (short names only where unambiguous).
    static const TypeInfo* FindByName(std::string_view name);
    static int TypeCount();

private:
    std::string fullName_;
    std::string shortName_;
    const TypeInfo* base_;
    Factory factory_;
    int id_;
    unsigned frameHooks_ = kEveryFrameHook;
    std::vector<FieldInfo> fields_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Operation, NameHash, std::equal_to<>> operations_;
    std::unordered_map<std::string, InvocationInfo, NameHash, std::equal_to<>> invocations_;
};

// Registers a type the first time its description is asked for.
TypeInfo& DefineType(std::string fullName, const TypeInfo* base, TypeInfo::Factory factory);

}  // namespace engine
