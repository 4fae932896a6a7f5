#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/resources/DataAsset.h"

namespace engine {

class Sprite;

// How a renderer draws a surface: a tint and a main texture (a picture resource).
// Loaded by name from a resource file: {"type": "Material", "fields": {"color": ..., "texture": ...}}.
// A renderer hands out its own copy of a material for changes (Renderer::material), so a copy
// is an ordinary value.
class Material : public DataAsset {
    ENGINE_TYPE(Material, DataAsset)
public:
    Color color = Color::white();
    std::string texture;  // the main texture's resource name; empty for none or for an unnamed picture

    // The picture set last, else the one `texture` names, loaded when first asked for; null
    // when there is no such picture.
    Sprite* mainTexture() const;
    void SetMainTexture(Sprite* picture);

private:
    mutable Sprite* mainTexture_ = nullptr;
    mutable std::string resolvedName_;  // what `texture` said when mainTexture_ was found
};

}  // namespace engine
