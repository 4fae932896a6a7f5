#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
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
