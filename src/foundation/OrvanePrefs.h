#pragma once
// Typed preference helpers shared across the maker's games. Every setter flushes the store at once.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ORVANE::Utilities::Overrides {

// A stored text that should have been a boolean is not one.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OrvanePrefs {
public:
    OrvanePrefs() = delete;

    // In the setters `defaultValue` is the value written.
    static void SetInt(std::string_view key, std::int32_t defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetFloat(std::string_view key, float defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetString(std::string_view key, std::string_view defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Stored as the string "True" or "False".
    static void SetBool(std::string_view key, bool defaultValue);
    // Accepts "true" or "false" in any case, with surrounding white space; throws FormatException otherwise.
    static bool GetBool(std::string_view key, bool defaultValue);
};

}  // namespace ORVANE::Utilities::Overrides
