/*
 * Resolves a watch text to a component type and field once, then reads that field whenever asked.
 * ParseWatch makes all the checks and throws on failure, so ReadWatch can use the spec's type,
 * field and save function without testing them. A spec should therefore come from ParseWatch.
 */
#include "SimWatch.h"

#include <stdexcept>

#include "platform/core/Engine.h"

WatchSpec ParseWatch(const std::string& text) {
    WatchSpec watch;
    watch.text = text;
    std::string rest = text;
    // The first colon ends the object path: "Hall/Door:Lock.open" gives path "Hall/Door" and rest
    // "Lock.open". Without a colon the path stays empty, which ReadWatch takes as a search by type
    // alone.
    if (const auto colon = rest.find(':'); colon != std::string::npos) {
        watch.objectPath = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
        if (watch.objectPath.empty()) throw std::invalid_argument("watch '" + text + "': empty object path");
    }
    // The last dot separates the field, so a type name may contain dots.
    const auto dot = rest.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
        throw std::invalid_argument("watch '" + text + "': expected Type.Field or Path/To/Object:Type.Field");
    }
    const std::string typeName = rest.substr(0, dot), fieldName = rest.substr(dot + 1);
    watch.type = engine::TypeInfo::FindByName(typeName);
    // ReadWatch looks the type up among components, so other known types are refused too.
    if (!watch.type || !watch.type->IsA(engine::Component::StaticType())) {
        throw std::invalid_argument("watch '" + text + "': no component type named " + typeName);
    }
    watch.field = watch.type->FindField(fieldName);
    if (!watch.field)
        throw std::invalid_argument("watch '" + text + "': " + typeName + " declares no field " + fieldName);
    // ReadWatch calls save unconditionally, so a field without one must stop here.
    if (!watch.field->save) {
        throw std::invalid_argument("watch '" + text + "': " + typeName + "." + fieldName + " (" +
                                    watch.field->typeName + ") cannot be shown");
    }
    return watch;
}

nlohmann::json ReadWatch(const WatchSpec& watch, const engine::Engine& engine) {
    const engine::Component* component = nullptr;
    if (watch.objectPath.empty()) {
        component = engine.FindFirst(*watch.type);
    } else if (const engine::GameObject* object = engine.FindObjectByName(watch.objectPath)) {
        component = object->GetComponent(*watch.type);
    }
    // A default-made json is null, which covers both a missing object and an object without the
    // component.
    return component ? watch.field->save(*component) : nlohmann::json();
}
