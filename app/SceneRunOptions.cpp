/*
 * Sorts option and value pairs into scene run settings, leaving options it does not know to the
 * caller.
 */
#include "SceneRunOptions.h"

bool SceneRunOptions::Take(const std::string& option, const std::string& value, std::optional<std::string>& problem) {
    if (option == "--scene") {
        scene = value;
    } else if (option == "--prefs") {
        prefs = value;
    } else if (option == "--seed") {
        // A bad seed still counts as taken: the result is true and `problem` carries the message.
        if (!ParseNumber(value, seed))
            problem = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> ParseOptionPairs(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string& option, const std::string& value)>& take) {
    for (size_t i = 0; i < args.size(); i += 2) {
        // With three words, the third has no partner and is refused after the first pair was
        // taken.
        if (i + 1 >= args.size()) return "option " + args[i] + " needs a value";
        if (auto problem = take(args[i], args[i + 1])) return problem;
    }
    return std::nullopt;
}
