/*
 * Builds JSON text piece by piece in one buffer, without making a document first. A single flag,
 * afterValue_, places the commas: a finished value sets it, and Separate writes a comma if it is
 * set and then clears it. Calls must come in valid JSON order, with Key before each value in an
 * object, because nesting is not checked. Clear readies the writer for a new text.
 */
#include "SimJsonText.h"

#include <array>
#include <cmath>

namespace {

// Plain printable ASCII without quotes or backslashes is written as it stands.
bool NeedsEscaping(std::string_view text) {
    for (const char c : text) {
        // char may be signed, and UTF-8 bytes would then be negative; the cast keeps them above
        // 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') return true;
    }
    return false;
}

}  // namespace

void SimJsonText::Clear() {
    buffer_.clear();
    afterValue_ = false;
}

// Called before a value or key is written. For [1,2] the flag is clear at 1, so no comma; writing
// 1 sets it, so 2 gets one.
void SimJsonText::Separate() {
    if (afterValue_) buffer_.push_back(',');
    afterValue_ = false;
}

void SimJsonText::BeginObject() {
    Separate();
    buffer_.push_back('{');
}

void SimJsonText::EndObject() {
    buffer_.push_back('}');
    // A closed object counts as a value of its parent, so what follows it gets a comma. EndArray
    // does the same.
    afterValue_ = true;
}

void SimJsonText::BeginArray() {
    Separate();
    buffer_.push_back('[');
}

void SimJsonText::EndArray() {
    buffer_.push_back(']');
    afterValue_ = true;
}

void SimJsonText::Key(std::string_view name) {
    // String brings the comma and the escaping. It also marks a finished value, so the flag is
    // cleared below, or {"a":1} would come out as {"a":,1}.
    String(name);
    buffer_.push_back(':');
    afterValue_ = false;
}

void SimJsonText::Null() {
    Separate();
    Put("null");
    afterValue_ = true;
}

void SimJsonText::Bool(bool value) {
    Separate();
    Put(value ? "true" : "false");
    afterValue_ = true;
}

void SimJsonText::Int(std::int64_t value) {
    Separate();
    const fmt::format_int digits(value);
    buffer_.append(digits.data(), digits.data() + digits.size());
    afterValue_ = true;
}

void SimJsonText::Unsigned(std::uint64_t value) {
    Separate();
    const fmt::format_int digits(value);
    buffer_.append(digits.data(), digits.data() + digits.size());
    afterValue_ = true;
}

void SimJsonText::Float(double value) {
    // JSON has no form for infinity or NaN. Null does its own separating, so this must return
    // before Separate is called.
    if (!std::isfinite(value)) return Null();
    Separate();
    // The library's own conversion: its digits are round-trip exact but not always the shortest
    // possible, so no other shortest-form printer matches it everywhere.
    std::array<char, 64> digits;
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    // The conversion adds no terminating zero, so the returned end marks the length.
    buffer_.append(digits.data(), end);
    afterValue_ = true;
}

void SimJsonText::String(std::string_view value) {
    Separate();
    if (NeedsEscaping(value)) {
        // Takes the slower path through the library, which adds the quotes itself and replaces
        // invalid UTF-8 instead of throwing.
        Put(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
        buffer_.push_back('"');
        Put(value);
        buffer_.push_back('"');
    }
    afterValue_ = true;
}

// Walks the value and calls itself for nested objects and arrays, so its depth follows the data's.
// Each branch leaves afterValue_ set.
void SimJsonText::Value(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::null:
            return Null();
        case Type::boolean:
            return Bool(value.get<bool>());
        case Type::number_integer:
            return Int(value.get<std::int64_t>());
        case Type::number_unsigned:
            return Unsigned(value.get<std::uint64_t>());
        case Type::number_float:
            return Float(value.get<double>());
        case Type::string:
            return String(value.get_ref<const std::string&>());
        case Type::object:
            BeginObject();
            // The library's default object type iterates in key order, so nested keys come out
            // sorted.
            for (auto item = value.begin(); item != value.end(); ++item) {
                Key(item.key());
                Value(item.value());
            }
            return EndObject();
        case Type::array:
            BeginArray();
            for (const auto& item : value) Value(item);
            return EndArray();
        default:  // binary values and the rest: as the library prints them
            // dump gives bare text, so the comma and the flag are handled here by hand.
            Separate();
            Put(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            afterValue_ = true;
    }
}
