#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Transform;

// Argument `index` of a by-name call that names an object: the transform of the active object
// with that name or path ("Level/Door"); throws std::invalid_argument when there is none.
Transform& OperationTransform(const nlohmann::json& args, size_t index);

// Argument `index` of a by-name call, converted from JSON; throws std::invalid_argument when it
// is missing or of the wrong kind.
template <class Value>
Value OperationArgument(const nlohmann::json& args, size_t index) {
    if (!args.is_array() || index >= args.size()) {
        throw std::invalid_argument("argument " + std::to_string(index + 1) + " is missing");
    }
    const nlohmann::json& value = args[index];
    const std::string place = "argument " + std::to_string(index + 1);
    if constexpr (std::is_same_v<Value, bool>) {
        if (!value.is_boolean()) throw std::invalid_argument(place + " should be true or false");
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
        if (!value.is_number_integer()) throw std::invalid_argument(place + " should be a whole number");
        return static_cast<Value>(value.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<Value>) {
        if (!value.is_number()) throw std::invalid_argument(place + " should be a number");
        return value.get<Value>();
    } else if constexpr (std::is_same_v<Value, Vector2>) {
        const auto number = [](const nlohmann::json& part) { return part.is_number(); };
        if (!value.is_array() || value.size() != 2 || !std::all_of(value.begin(), value.end(), number)) {
            throw std::invalid_argument(place + " should be a vector [x, y]");
        }
        return Vector2{value[0].get<float>(), value[1].get<float>()};
    } else if constexpr (std::is_same_v<Value, Vector3>) {
        const auto number = [](const nlohmann::json& part) { return part.is_number(); };
        if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), number)) {
            throw std::invalid_argument(place + " should be a vector [x, y, z]");
        }
        return Vector3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    } else {
        static_assert(std::is_same_v<Value, std::string>,
                      "operations by name take numbers, bools, enums, vectors or strings");
        if (!value.is_string()) throw std::invalid_argument(place + " should be a string");
        return value.get<std::string>();
    }
}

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
        if constexpr (requires(const Value& value) { FieldCodec<Value>::Save(value); }) {
            field.save = [member](const Reflected& owner) {
                return nlohmann::json(FieldCodec<Value>::Save(static_cast<const T&>(owner).*member));
            };
        }
        info_.AddField(std::move(field));
        return *this;
    }

    // An operation callable by name: without parameters it can also be scheduled and called by
    // clip events; with parameters (numbers, bools, strings, enums as integers, vectors as
    // [x, y] or [x, y, z], transforms as the name or path of an active object) it takes them from
    // a JSON array, as controls bound in scene files and scripts pass them. Results are ignored.
    template <class Result, class... Params>
    TypeBuilder& Operation(const char* name, Result (T::*method)(Params...)) {
        return Declare<sizeof...(Params)>(name, [method](T& owner, const nlohmann::json& args) {
            CallWithArguments<Params...>(args, std::index_sequence_for<Params...>{},
                                         [&](auto&&... values) { (owner.*method)(std::forward<decltype(values)>(values)...); });
        });
    }
    template <class Result, class... Params>
    TypeBuilder& Operation(const char* name, Result (T::*method)(Params...) const) {
        return Declare<sizeof...(Params)>(name, [method](T& owner, const nlohmann::json& args) {
            CallWithArguments<Params...>(args, std::index_sequence_for<Params...>{},
                                         [&](auto&&... values) { (owner.*method)(std::forward<decltype(values)>(values)...); });
        });
    }
    // A class-level operation: called by name on any component of the type, which it ignores.
    template <class Result, class... Params>
    TypeBuilder& Operation(const char* name, Result (*function)(Params...)) {
        return Declare<sizeof...(Params)>(name, [function](T&, const nlohmann::json& args) {
            CallWithArguments<Params...>(args, std::index_sequence_for<Params...>{},
                                         [&](auto&&... values) { function(std::forward<decltype(values)>(values)...); });
        });
    }

private:
    template <size_t Count, class Call>
    TypeBuilder& Declare(const char* name, Call call) {
        if constexpr (Count == 0) {
            info_.AddOperation(name, [call](Reflected& owner) {
                static const nlohmann::json none = nlohmann::json::array();
                call(static_cast<T&>(owner), none);
            });
        }
        info_.AddInvocation(name, int(Count), [call](Reflected& owner, const nlohmann::json& args) {
            call(static_cast<T&>(owner), args);
        });
        return *this;
    }

    // A transform is passed by reference to the named object's; everything else by value.
    template <class Param>
    static decltype(auto) Parameter(const nlohmann::json& args, size_t index) {
        if constexpr (std::is_same_v<std::remove_cvref_t<Param>, Transform>) {
            static_assert(std::is_lvalue_reference_v<Param>, "operations take transforms by reference");
            return static_cast<Param>(OperationTransform(args, index));
        } else {
            return OperationArgument<std::decay_t<Param>>(args, index);
        }
    }

    template <class... Params, size_t... Index, class Call>
    static void CallWithArguments(const nlohmann::json& args, std::index_sequence<Index...>, Call&& call) {
        call(Parameter<Params>(args, Index)...);
    }

    TypeInfo& info_;
};

template <class T>
const TypeInfo& DefineTypeFor(const char* name, void (*declare)(TypeBuilder<T>&), unsigned frameHooks) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<typename T::Super>) base = &T::Super::StaticType();
    TypeInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        factory = [] { return std::unique_ptr<Reflected>(new T()); };
    }
    TypeInfo& info = DefineType(name, base, std::move(factory));
    info.SetFrameHooks(frameHooks);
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

// The FrameHook bits of Type, worked out where its own hooks can be named (inside a member of it).
#define ENGINE_FRAME_HOOKS_OF(Type)                                                                  \
    [](auto* typed) {                                                                                \
        using T = std::remove_pointer_t<decltype(typed)>;                                            \
        if constexpr (requires { &T::FixedUpdate; &T::Update; &T::LateUpdate; }) {                   \
            return ::engine::FrameHooksFrom<decltype(&T::FixedUpdate), decltype(&T::Update),         \
                                            decltype(&T::LateUpdate)>();                             \
        } else {                                                                                     \
            return unsigned(::engine::kEveryFrameHook);                                              \
        }                                                                                            \
    }(static_cast<Type*>(nullptr))

// In the type's source file, inside its namespace, followed by the body that declares
// fields and operations through `type`.
#define ENGINE_DEFINE_TYPE(Type, NameString)                                                                \
    static void Type##_Declare(::engine::TypeBuilder<Type>&);                                               \
    const ::engine::TypeInfo& Type::StaticType() {                                                          \
        static const ::engine::TypeInfo& info =                                                             \
            ::engine::DefineTypeFor<Type>(NameString, &Type##_Declare, ENGINE_FRAME_HOOKS_OF(Type));          \
        return info;                                                                                        \
    }                                                                                                       \
    [[maybe_unused]] static const ::engine::TypeInfo& Type##_registration = Type::StaticType();             \
    static void Type##_Declare([[maybe_unused]] ::engine::TypeBuilder<Type>& type)
