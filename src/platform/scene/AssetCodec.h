#pragma once
#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/resources/DataAsset.h"

namespace engine {

// A pointer to a data asset, picture, sound or material: its resource name in scene files.
// Resources are shared and live on across scene reloads, so copies keep the same pointer.
template <class T>
requires std::is_base_of_v<DataAsset, T>
struct FieldCodec<T*, void> : PlainFieldCodec<T*> {
    static const char* Name() { return "resource"; }
    static nlohmann::json Save(T* const& value) { return value ? nlohmann::json(value->name()) : nlohmann::json(); }
    static void Load(const nlohmann::json& value, T*& target, LoadContext& context) {
        if (value.is_null()) {
            target = nullptr;
            return;
        }
        target = static_cast<T*>(context.ResolveAsset(value, std::remove_const_t<T>::StaticType()));
    }
};

}  // namespace engine
