#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// Highlights its object with a coloured outline around the renderers on it and below it,
// while enabled. Headless it is only state; a render backend draws it.
class Outline : public Component {
    ENGINE_TYPE(Outline, Component)
public:
    Color color = Color::white();
    float width = 2;  // pixels
};

}  // namespace engine
