/*
 * Keeps one process-wide directory of type descriptions and answers name lookups on it. DefineType
 * adds a description and indexes it by full and short name; the fields and operations are then
 * filled in through the Add methods. A base is passed as a pointer to a finished description, and
 * lookups walk from the derived type along those pointers, so the nearest declaration wins.
 */
#include "platform/core/TypeInfo.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {

struct TypeDirectory {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::string, std::vector<const TypeInfo*>, std::less<>> byShortName;
};

// Built on first use because types register from static initializers in several source files,
// whose relative order is not fixed; a plain global could be used before it was constructed.
TypeDirectory& Directory() {
    static TypeDirectory directory;
    return directory;
}

std::string ShortNameOf(const std::string& fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

// The id is the number of types registered so far, so the first gets 0 and the next 1. This holds
// only because DefineType constructs a description before adding it to the list.
TypeInfo::TypeInfo(std::string fullName, const TypeInfo* base, Factory factory)
    : fullName_(std::move(fullName)),
      shortName_(ShortNameOf(fullName_)),
      base_(base),
      factory_(std::move(factory)),
      id_(static_cast<int>(Directory().types.size())) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        if (type == &other) return true;
    }
    return false;
}

std::unique_ptr<Reflected> TypeInfo::Create() const {
    if (!factory_) throw std::logic_error("type " + fullName_ + " is abstract and cannot be created");
    return factory_();
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const FieldInfo& field : type->fields_) {
            if (field.name == name) return &field;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result;
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const FieldInfo& field : type->fields_) {
            // FindField returns the most derived field of a name, so a base field hidden by a
            // redeclaration fails this comparison and is left out.
            if (FindField(field.name) == &field) result.push_back(&field);
        }
    }
    return result;
}

const TypeInfo::Operation* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        auto found = type->operations_.find(name);
        if (found != type->operations_.end()) return &found->second;
    }
    return nullptr;
}

const TypeInfo::InvocationInfo* TypeInfo::FindInvocation(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        auto found = type->invocations_.find(name);
        if (found != type->invocations_.end()) return &found->second;
    }
    return nullptr;
}

void TypeInfo::AddInvocation(std::string name, int parameterCount, Invocation invocation) {
    invocations_[std::move(name)] = {parameterCount, std::move(invocation)};
}

void TypeInfo::AddField(FieldInfo field) {
    // Declaring a name again on the same type replaces the field in place, keeping its position in
    // the order.
    for (FieldInfo& existing : fields_) {
        if (existing.name == field.name) {
            existing = std::move(field);
            return;
        }
    }
    fields_.push_back(std::move(field));
}

void TypeInfo::AddOperation(std::string name, Operation operation) {
    operations_[std::move(name)] = std::move(operation);
}

const TypeInfo* TypeInfo::FindByName(std::string_view name) {
    TypeDirectory& directory = Directory();
    if (auto found = directory.byName.find(name); found != directory.byName.end()) return found->second;
    // A short name shared by two types matches neither, so callers get null and need the full
    // name.
    if (auto found = directory.byShortName.find(name);
        found != directory.byShortName.end() && found->second.size() == 1) {
        return found->second.front();
    }
    return nullptr;
}

int TypeInfo::TypeCount() { return static_cast<int>(Directory().types.size()); }

TypeInfo& DefineType(std::string fullName, const TypeInfo* base, TypeInfo::Factory factory) {
    TypeDirectory& directory = Directory();
    if (directory.byName.count(fullName)) throw std::logic_error("type defined twice: " + fullName);
    auto type = std::make_unique<TypeInfo>(std::move(fullName), base, std::move(factory));
    TypeInfo& result = *type;
    directory.types.push_back(std::move(type));
    // The name is read back from the description because the parameter was moved from. The stored
    // pointer outlives growth of the list, which moves only the owning pointers.
    directory.byName.emplace(result.fullName(), &result);
    if (result.shortName() != result.fullName()) directory.byShortName[result.shortName()].push_back(&result);
    return result;
}

}  // namespace engine
