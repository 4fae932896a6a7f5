/*
 * Matches the leading `--` words against the registered names and runs each handler as its word is
 * reached, so handlers before a bad option have already taken effect when Parse returns the
 * problem.
 */
#include "OptionParser.h"

OptionParser& OptionParser::Add(const std::string& name, Take take) {
    options_[name] = std::move(take);
    return *this;
}

OptionParser& OptionParser::AddFlag(const std::string& name, std::function<void()> set) {
    flags_[name] = std::move(set);
    return *this;
}

std::optional<std::string> OptionParser::Parse(const std::vector<std::string>& args,
                                               std::vector<std::string>& words) const {
    size_t i = 0;
    while (i < args.size() && args[i].starts_with("--")) {
        if (const auto flag = flags_.find(args[i]); flag != flags_.end()) {
            flag->second();
            ++i;
            continue;
        }
        const auto option = options_.find(args[i]);
        if (option == options_.end()) return "unknown option '" + args[i] + "'";
        if (i + 1 >= args.size()) return "option " + args[i] + " needs a value";
        // The next word is the value whatever it looks like: `--out --level` gives --out the value
        // `--level`.
        if (auto problem = option->second(args[i + 1])) return problem;
        i += 2;
    }
    words.assign(args.begin() + std::ptrdiff_t(i), args.end());
    return std::nullopt;
}
