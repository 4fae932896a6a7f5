#pragma once
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace engine {

// Declares a type's fields and named operations, once, in the type's source file.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class Value>
    TypeBuilder& Field(const char* name, Value T::*member) {
        FieldInfo field;
        field.name = name;
        field.typeName = FieldCodec<Value>::Name();
        field.load = [member](Reflected& owner, const nlohmann::json& value, LoadContext& context) {
            FieldCodec<Value>::Load(value, static_cast<T&>(owner).*member, context);
        };
        field.copy = [member](const Reflected& source, Reflected& target, const CloneMap& map) {
            FieldCodec<Value>::Copy(static_cast<const T&>(source).*member, static_cast<T&>(target).*member, map);
        };
        info_.AddField(std::move(field));
        return *this;
    }

    TypeBuilder& Operation(const char* name, void (T::*method)()) {
        info_.AddOperation(name, [method](Reflected& owner) { (static_cast<T&>(owner).*method)(); });
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& DefineTypeFor(const char* name, void (*declare)(TypeBuilder<T>&)) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<typename T::Super>) base = &T::Super::StaticType();
    TypeInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        factory = [] { return std::unique_ptr<Reflected>(new T()); };
    }
    TypeInfo& info = DefineType(name, base, std::move(factory));
    TypeBuilder<T> builder(info);
    declare(builder);
    return info;
}

}  // namespace engine

// Put first in the body of every component or data-asset class.
#define ENGINE_TYPE(Type, Base)                                              \
public:                                                                      \
    using Super = Base;                                                      \
    static const ::engine::TypeInfo& StaticType();                           \
    const ::engine::TypeInfo& type() const override { return StaticType(); } \
                                                                             \
private:

// In the type's source file, inside its namespace, followed by the body that declares
// fields and operations through `type`.
#define ENGINE_DEFINE_TYPE(Type, NameString)                                                                \
    static void Type##_Declare(::engine::TypeBuilder<Type>&);                                               \
    const ::engine::TypeInfo& Type::StaticType() {                                                          \
        static const ::engine::TypeInfo& info = ::engine::DefineTypeFor<Type>(NameString, &Type##_Declare); \
        return info;                                                                                        \
    }                                                                                                       \
    [[maybe_unused]] static const ::engine::TypeInfo& Type##_registration = Type::StaticType();             \
    static void Type##_Declare([[maybe_unused]] ::engine::TypeBuilder<Type>& type)
