#include "SceneRunOptions.h"

bool SceneRunOptions::Take(const std::string& option, const std::string& value, std::optional<std::string>& problem) {
    if (option == "--scene") {
        scene = value;
    } else if (option == "--prefs") {
        prefs = value;
    } else if (option == "--seed") {
        if (!ParseNumber(value, seed))
            problem = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
    } else {
        return false;
    }
    return true;
}
