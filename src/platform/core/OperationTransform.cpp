/*
 * Turns one entry of a JSON argument list into the transform of the object it names, and throws
 * std::invalid_argument for an entry that gives none.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace engine {

Transform& OperationTransform(const nlohmann::json& args, size_t index) {
    // Messages count from 1, so index 0 reads as "argument 1".
    const std::string place = "argument " + std::to_string(index + 1);
    if (!args.is_array() || index >= args.size()) throw std::invalid_argument(place + " is missing");
    const nlohmann::json& value = args[index];
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw std::invalid_argument(place + " should be the name or path of an object");
    }
    // With no current engine the lookup ends in the same error as an unknown name.
    Engine* engine = Engine::currentOrNull();
    GameObject* object = engine ? engine->FindObjectByName(value.get<std::string>()) : nullptr;
    if (!object) throw std::invalid_argument(place + ": no active object named \"" + value.get<std::string>() + "\"");
    return object->transform();
}

}  // namespace engine
