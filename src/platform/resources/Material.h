#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/resources/DataAsset.h"

namespace engine {

// How a renderer draws a surface: a tint and the name of a picture resource.
// Loaded by name from a resource file: {"type": "Material", "fields": {"color": ..., "texture": ...}}.
class Material : public DataAsset {
    ENGINE_TYPE(Material, DataAsset)
public:
    Color color = Color::white();
    std::string texture;  // a picture resource name; empty for none
};

}  // namespace engine
