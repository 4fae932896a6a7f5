#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace engine {

// A list of any field type: a JSON array. Copies go element by element, so references in the
// elements are remapped like single ones.
template <class T>
struct FieldCodec<std::vector<T>, void> {
    static std::string Name() { return std::string("list of ") + FieldCodec<T>::Name(); }

    static void Load(const nlohmann::json& value, std::vector<T>& target, LoadContext& context) {
        if (!value.is_array()) context.Fail("expected a list");
        std::vector<T> loaded;
        loaded.reserve(value.size());
        for (size_t index = 0; index < value.size(); ++index) {
            LoadContext::Scope scope(context, LoadContext::Index{index});
            T element{};
            FieldCodec<T>::Load(value[index], element, context);
            loaded.push_back(std::move(element));
        }
        target = std::move(loaded);
    }

    static nlohmann::json Save(const std::vector<T>& list) requires requires(const T& element) {
        FieldCodec<T>::Save(element);
    }
    {
        nlohmann::json saved = nlohmann::json::array();
        for (const T& element : list) saved.push_back(FieldCodec<T>::Save(element));
        return saved;
    }

    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CloneMap& map) {
        // Element by element, each would be assigned: the same values as assigning the whole.
        if constexpr (PlainCopied<T>) {
            target = source;
            return;
        }
        std::vector<T> copied;
        copied.reserve(source.size());
        for (const T& element : source) {
            T copy{};
            FieldCodec<T>::Copy(element, copy, map);
            copied.push_back(std::move(copy));
        }
        target = std::move(copied);
    }
};

}  // namespace engine
