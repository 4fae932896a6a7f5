#pragma once
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Walks a command's words: `--name value` pairs and `--name` flags first, then, from the first
// word that is not an option, the command's own words (a `prefs` subcommand and its key, say).
class OptionParser {
public:
    // Takes an option's value; returns what is wrong with it, or nothing.
    using Take = std::function<std::optional<std::string>(const std::string& value)>;

    OptionParser& Add(const std::string& name, Take take);
    // An option that takes no value.
    OptionParser& AddFlag(const std::string& name, std::function<void()> set);

    // Returns the first problem, or nothing when every option was known and had a good value.
    std::optional<std::string> Parse(const std::vector<std::string>& args, std::vector<std::string>& words) const;

private:
    std::map<std::string, Take> options_;
    std::map<std::string, std::function<void()>> flags_;
};

// A whole number or a float, all of `text` and nothing else.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
