#pragma once
// The three kinds of value the preference store holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PreferenceKind { Int, Float, String };

// The alternative index matches PreferenceKind.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

inline PreferenceKind KindOf(const PreferenceValue& value) { return static_cast<PreferenceKind>(value.index()); }

// "int", "float" or "string".
std::string_view KindName(PreferenceKind kind);

}  // namespace engine
