#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
struct FieldInfo;
class TypeInfo;
}  // namespace engine

// A declared field to show on every trace line: "Type.Field" (the first active component of
// that type) or "Path/To/Object:Type.Field" (that type's component on that active object).
struct WatchSpec {
    std::string text;
    std::string objectPath;  // empty: the first active component of the type
    const engine::TypeInfo* type = nullptr;
    const engine::FieldInfo* field = nullptr;
};

// Throws std::invalid_argument when the text is malformed, the type unknown, or the field
// undeclared or not readable.
WatchSpec ParseWatch(const std::string& text);

// The field's current value, or null when no such component is active.
nlohmann::json ReadWatch(const WatchSpec& watch, const engine::Engine& engine);
