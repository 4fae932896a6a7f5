#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/resources/DataAsset.h"

namespace engine {

// A shared pointer to a data asset: a resource name in scene files, like a plain pointer, but
// it can also hold an asset made while the game runs (a picture from pixels) and keep it alive
// for as long as a field or a copy of it points there. Named resources are not owned: the
// resource cache keeps them.
template <class T>
requires std::is_base_of_v<DataAsset, T>
struct FieldCodec<std::shared_ptr<T>, void> : PlainFieldCodec<std::shared_ptr<T>> {
    static const char* Name() { return "resource"; }
    // The resource name; a picture made at run time has none ("").
    static nlohmann::json Save(const std::shared_ptr<T>& value) {
        return value ? nlohmann::json(value->name()) : nlohmann::json();
    }
    static void Load(const nlohmann::json& value, std::shared_ptr<T>& target, LoadContext& context) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        auto* asset = static_cast<T*>(context.ResolveAsset(value, std::remove_const_t<T>::StaticType()));
        target = std::shared_ptr<T>(std::shared_ptr<void>(), asset);
    }
};

}  // namespace engine
