#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace engine {

// One field of a plain record type.
template <class T>
struct RecordField {
    std::string name;
    std::string typeName;
    std::function<void(T& owner, const nlohmann::json& value, LoadContext& context)> load;
    std::function<void(const T& source, T& target, const CloneMap& map)> copy;
    bool remaps = true;  // its copy is more than an assignment
};

// A plain struct becomes a field type by declaring its own fields once:
//   struct Notification {
//       std::string Title;
//       static void DeclareFields(engine::RecordBuilder<Notification>& record) {
//           record.Field("Title", &Notification::Title);
//       }
//   };
// In scene files it is a JSON object of those fields; fields left out keep their defaults.
template <class T>
class RecordBuilder {
public:
    template <class Value>
    RecordBuilder& Field(const char* name, Value T::*member) {
        RecordField<T> field;
        field.name = name;
        field.typeName = FieldCodec<Value>::Name();
        field.load = [member](T& owner, const nlohmann::json& value, LoadContext& context) {
            FieldCodec<Value>::Load(value, owner.*member, context);
        };
        field.copy = [member](const T& source, T& target, const CloneMap& map) {
            FieldCodec<Value>::Copy(source.*member, target.*member, map);
        };
        field.remaps = !PlainCopied<Value>;
        fields_.push_back(std::move(field));
        return *this;
    }
    std::vector<RecordField<T>> Take() { return std::move(fields_); }

private:
    std::vector<RecordField<T>> fields_;
};

template <class T>
concept Record = requires(RecordBuilder<T>& builder) {
    T::DeclareFields(builder);
};

template <Record T>
const std::vector<RecordField<T>>& RecordFieldsOf() {
    static const std::vector<RecordField<T>> fields = [] {
        RecordBuilder<T> builder;
        T::DeclareFields(builder);
        return builder.Take();
    }();
    return fields;
}

template <class T>
requires Record<T>
struct FieldCodec<T, void> {
    static const char* Name() { return "record"; }

    static void Load(const nlohmann::json& value, T& target, LoadContext& context) {
        if (!value.is_object()) context.Fail("expected an object of fields");
        for (const auto& [key, fieldValue] : value.items()) {
            LoadContext::Scope scope(context, LoadContext::Name{key});
            const RecordField<T>* field = Find(key);
            if (!field) context.Fail("no such field");
            field->load(target, fieldValue, context);
        }
    }

    // The whole value is copied, then declared fields remap their references (a field whose copy
    // is an assignment has had it in the whole).
    static void Copy(const T& source, T& target, const CloneMap& map) {
        target = source;
        for (const RecordField<T>& field : RecordFieldsOf<T>()) {
            if (field.remaps) field.copy(source, target, map);
        }
    }

private:
    static const RecordField<T>* Find(const std::string& name) {
        for (const RecordField<T>& field : RecordFieldsOf<T>()) {
            if (field.name == name) return &field;
        }
        return nullptr;
    }
};

}  // namespace engine
