/*
 * Converts between keys and names by position in the name table, so an enumerator's value has to
 * equal its index there.
 */
#include "platform/input/KeyCode.h"

namespace engine {

std::string_view KeyCodeName(KeyCode key) {
    const auto names = EnumNames<KeyCode>::names();
    const auto index = size_t(key);
    return index < names.size() ? names[index] : std::string_view();
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto names = EnumNames<KeyCode>::names();
    for (size_t index = 0; index < names.size(); ++index) {
        // The match is exact: "G" is found, "g" is not.
        if (name == names[index]) return KeyCode(index);
    }
    return std::nullopt;
}

}  // namespace engine
