#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

// JSON text written straight into one reused buffer, byte for byte as
// nlohmann::json::dump(-1, ' ', false, error_handler_t::replace) prints the same values: floats in
// the library's shortest round-trip form (NaN and infinities as null), invalid UTF-8 replaced by
// U+FFFD. Objects must be given their keys in sorted order, as the library keeps them.
class SimJsonText {
public:
    void Clear();
    std::string_view text() const { return {buffer_.data(), buffer_.size()}; }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(double value);
    void String(std::string_view value);
    // Any value, objects and arrays included.
    void Value(const nlohmann::json& value);

private:
    void Separate();
    void Put(std::string_view text) { buffer_.append(text.data(), text.data() + text.size()); }

    fmt::memory_buffer buffer_;
    bool afterValue_ = false;  // the next value or key needs a comma first
};
