#pragma once
#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What every command that runs a scene takes: --scene, --prefs, --seed.
struct SceneRunOptions {
    std::filesystem::path scene;
    std::optional<std::filesystem::path> prefs;
    uint32_t seed = 0;

    // Takes `option` if it is one of these. Returns false when it is not; `problem` is set when
    // it is but its value is bad.
    bool Take(const std::string& option, const std::string& value, std::optional<std::string>& problem);
};

// Walks `--option value` pairs, handing each to `take`, which returns a problem or nothing.
// Returns the first problem, or nothing when every pair was good.
std::optional<std::string> ParseOptionPairs(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string& option, const std::string& value)>& take);

// A whole number or a float, all of `text` and nothing else.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
