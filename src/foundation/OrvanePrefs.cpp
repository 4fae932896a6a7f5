/*
 * Wraps the engine's preference store with typed getters and setters. Each setter writes and then
 * saves, so a value does not wait for a later save. Booleans have no storage of their own: they
 * travel through the string functions as text and are parsed again on reading.
 */
#include "foundation/OrvanePrefs.h"

#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <cctype>

namespace ORVANE::Utilities::Overrides {

namespace {

using engine::Prefs;

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";

std::string_view TrimSpace(std::string_view text) {
    // The cast matters: passing a negative char to the C character functions is undefined
    // behaviour.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different lengths compare unequal, so "Tru" does not match "True".
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void OrvanePrefs::SetInt(std::string_view key, std::int32_t defaultValue) {
    Prefs::SetInt(key, defaultValue);
    Prefs::Save();
}

std::int32_t OrvanePrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}

void OrvanePrefs::SetFloat(std::string_view key, float defaultValue) {
    Prefs::SetFloat(key, defaultValue);
    Prefs::Save();
}

float OrvanePrefs::GetFloat(std::string_view key, float defaultValue) { return Prefs::GetFloat(key, defaultValue); }

void OrvanePrefs::SetString(std::string_view key, std::string_view defaultValue) {
    Prefs::SetString(key, defaultValue);
    Prefs::Save();
}

std::string OrvanePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Prefs::GetString(key, defaultValue);
}

// The save happens inside SetString, so none is needed here.
void OrvanePrefs::SetBool(std::string_view key, bool defaultValue) { SetString(key, defaultValue ? kTrue : kFalse); }

bool OrvanePrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same text form, so a missing key parses straight back to it.
    const std::string stored = GetString(key, defaultValue ? kTrue : kFalse);
    // This view points into the stored string, which must outlive it. For example, " TRUE "
    // becomes "TRUE" and reads as true.
    const std::string_view text = TrimSpace(stored);
    if (EqualsIgnoringCase(text, kTrue)) {
        return true;
    }
    if (EqualsIgnoringCase(text, kFalse)) {
        return false;
    }
    // Reached by text such as "1" or an empty string; the default does not replace a bad value.
    throw FormatException("preference \"" + std::string(key) + "\" holds \"" + stored +
                          "\", which is not a boolean (expected \"True\" or \"False\")");
}

}  // namespace ORVANE::Utilities::Overrides
